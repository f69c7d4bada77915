// SPDX-License-Identifier: GPL-3.0-or-later
#include "maps/qt_map_chart.h"

#include <Q3DBars>
#include <Q3DInputHandler>
#include <Q3DSurface>
#include <Q3DTheme>
#include <QBar3DSeries>
#include <QBarDataProxy>
#include <QCategory3DAxis>
#include <QLinearGradient>
#include <QStackedLayout>
#include <QSurface3DSeries>
#include <QSurfaceDataProxy>
#include <QSurfaceFormat>
#include <QValue3DAxis>
#include <QValue3DAxisFormatter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace kv {

namespace {

QString FromLatin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList LabelList(const ChartLabels& labels) {
    QStringList list;
    for (const std::string& label : labels) {
        list << FromLatin1(label);
    }
    return list;
}

// Angles closer than this are the same view.
constexpr float kSameAngle = 0.01f;

// Degrees of turning per pixel the mouse moves with Ctrl held.
constexpr float kTurnPerPixel = 0.4f;

// The chart's rotation (0..360) as the camera's horizontal angle (-180..180), and back.
float CameraX(double rotation) {
    return static_cast<float>(rotation > 180 ? rotation - 360 : rotation);
}
double RotationOf(float cameraX) {
    return cameraX < 0 ? cameraX + 360.0 : static_cast<double>(cameraX);
}

// Low values blue, through green and yellow to high values red: a tuner's heat map.
QLinearGradient HeightGradient() {
    QLinearGradient gradient;
    gradient.setColorAt(0.0, QColor(0x1F, 0x4E, 0xD8));
    gradient.setColorAt(0.35, QColor(0x1F, 0xB5, 0x8C));
    gradient.setColorAt(0.6, QColor(0xE8, 0xD8, 0x2A));
    gradient.setColorAt(1.0, QColor(0xD8, 0x2A, 0x1F));
    return gradient;
}

// A light theme with dark labels that read on a laptop in daylight, lit enough for the colours
// of a surface seen from a low angle. The bar graph fits its labels to the width of a bar and
// needs a larger font for the same size on screen.
Q3DTheme* ChartTheme(int fontPoints) {
    auto* theme = new Q3DTheme(Q3DTheme::ThemeQt);
    theme->setBackgroundColor(QColor(0xF4, 0xF4, 0xF0));
    theme->setWindowColor(QColor(0xF4, 0xF4, 0xF0));
    theme->setLabelTextColor(QColor(0x20, 0x20, 0x20));
    theme->setLabelBackgroundColor(QColor(0xFF, 0xFF, 0xFF, 0xD0));
    theme->setLabelBorderEnabled(false);
    theme->setGridLineColor(QColor(0xA8, 0xA8, 0xA8));
    theme->setSingleHighlightColor(QColor(0xFF, 0x00, 0xFF));
    theme->setMultiHighlightColor(QColor(0xFF, 0x80, 0xFF));
    theme->setBaseGradients({HeightGradient()});
    theme->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    theme->setAmbientLightStrength(0.85f);
    theme->setLightStrength(4.0f);
    QFont font = theme->font();
    font.setPointSize(fontPoints);
    font.setBold(true);
    theme->setFont(font);
    return theme;
}

// The labels of a category axis on a value axis that runs 0 .. count - 1: one label at each
// whole number, for the surface graph, whose axes are value axes.
class CategoryFormatter : public QValue3DAxisFormatter {
  public:
    explicit CategoryFormatter(QStringList labels = {}) : labels_(std::move(labels)) {}

  protected:
    QValue3DAxisFormatter* createNewInstance() const override { return new CategoryFormatter; }
    void populateCopy(QValue3DAxisFormatter& copy) const override {
        QValue3DAxisFormatter::populateCopy(copy);
        static_cast<CategoryFormatter&>(copy).labels_ = labels_;
    }
    void recalculate() override {
        gridPositions().clear();
        subGridPositions().clear();
        labelPositions().clear();
        labelStrings().clear();
        const qsizetype count = labels_.size();
        for (qsizetype i = 0; i < count; ++i) {
            const float position = count > 1 ? float(i) / float(count - 1) : 0.0f;
            gridPositions() << position;
            labelPositions() << position;
            labelStrings() << labels_.at(i);
        }
    }
    QString stringForValue(qreal value, const QString&) const override {
        const auto at = static_cast<qsizetype>(std::lround(value));
        return at >= 0 && at < labels_.size() ? labels_.at(at) : QString();
    }

  private:
    QStringList labels_;
};

// Turns the camera while Ctrl and the left mouse button are held; everything else goes to the
// graph's own handling (right button turns, wheel zooms, left click chooses a point).
class CtrlTurnInputHandler : public Q3DInputHandler {
  public:
    CtrlTurnInputHandler(const MapChart& chart, QObject* parent)
        : Q3DInputHandler(parent), chart_(chart) {}

    void mousePressEvent(QMouseEvent* event, const QPoint& mousePos) override {
        if (chart_.onPressed) {
            chart_.onPressed();
        }
        if (event->button() == Qt::LeftButton && (event->modifiers() & Qt::ControlModifier)) {
            turning_ = true;
            last_ = mousePos;
            return;
        }
        Q3DInputHandler::mousePressEvent(event, mousePos);
    }
    void mouseMoveEvent(QMouseEvent* event, const QPoint& mousePos) override {
        if (!turning_) {
            Q3DInputHandler::mouseMoveEvent(event, mousePos);
            return;
        }
        Q3DCamera* camera = scene()->activeCamera();
        camera->setXRotation(camera->xRotation() + kTurnPerPixel * float(mousePos.x() - last_.x()));
        camera->setYRotation(camera->yRotation() + kTurnPerPixel * float(mousePos.y() - last_.y()));
        last_ = mousePos;
    }
    void mouseReleaseEvent(QMouseEvent* event, const QPoint& mousePos) override {
        if (turning_ && event->button() == Qt::LeftButton) {
            turning_ = false;
            return;
        }
        Q3DInputHandler::mouseReleaseEvent(event, mousePos);
    }

  private:
    const MapChart& chart_;
    bool turning_ = false;
    QPoint last_;
};

// Tells when a frame has been drawn: on an expose (drawn at once) and on an update request.
template <typename Graph> class ObservedGraph : public Graph {
  public:
    explicit ObservedGraph(const QSurfaceFormat& format) : Graph(&format) {}

    std::function<void()> onFrame;

  protected:
    bool event(QEvent* event) override {
        const bool handled = Graph::event(event);
        if (event->type() == QEvent::UpdateRequest) {
            Shown();
        }
        return handled;
    }
    void exposeEvent(QExposeEvent* event) override {
        Graph::exposeEvent(event);
        Shown();
    }

  private:
    void Shown() {
        if (this->isExposed() && onFrame) {
            onFrame();
        }
    }
};

template <typename Graph> void SetUpGraph(Graph& graph, const MapChart& chart, int fontPoints) {
    graph.setActiveTheme(ChartTheme(fontPoints));
    graph.setActiveInputHandler(new CtrlTurnInputHandler(chart, &graph));
    graph.setShadowQuality(QAbstract3DGraph::ShadowQualityNone);
    graph.setSelectionMode(QAbstract3DGraph::SelectionItem);
    graph.setHorizontalAspectRatio(1.0f);
}

void SetUpValueAxis(QValue3DAxis& axis) {
    axis.setTitle(QStringLiteral("VALUE"));
    axis.setTitleVisible(true);
    axis.setLabelFormat(QStringLiteral("%.0f"));
    axis.setSubSegmentCount(1);
}

// A value axis from 0 (or below, for negative cells) to a round number above the highest
// cell, in steps of 1, 2 or 5 times a power of ten, so its labels read as whole steps.
void FitValueAxis(QValue3DAxis& axis, const MapGrid& values) {
    double low = 0;
    double high = 0;
    for (const auto& row : values) {
        for (const double value : row) {
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    const double span = std::max(high - low, 1.0);
    const double magnitude = std::pow(10.0, std::floor(std::log10(span / 5)));
    double step = magnitude;
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        step = factor * magnitude;
        if (span / step <= 6) {
            break;
        }
    }
    const double bottom = std::floor(low / step) * step;
    const double top = std::max(std::ceil(high / step) * step, bottom + step);
    axis.setRange(static_cast<float>(bottom), static_cast<float>(top));
    axis.setSegmentCount(static_cast<int>(std::lround((top - bottom) / step)));
    axis.setLabelFormat(step < 1 ? QStringLiteral("%.1f") : QStringLiteral("%.0f"));
}

template <typename Series> void ColourByHeight(Series& series) {
    series.setBaseGradient(HeightGradient());
    series.setColorStyle(Q3DTheme::ColorStyleRangeGradient);
}

} // namespace

class MapBarsGraph : public ObservedGraph<Q3DBars> {
    using ObservedGraph::ObservedGraph;
};
class MapSurfaceGraph : public ObservedGraph<Q3DSurface> {
    using ObservedGraph::ObservedGraph;
};

namespace {

// Without multisampling: asking for it costs the graph a quarter of a second before its first
// frame on a software renderer (a laptop without a GPU driver, Xvfb), and the chart's large
// shapes look the same without it.
QSurfaceFormat GraphFormat() {
    QSurfaceFormat format = QSurfaceFormat::defaultFormat();
    format.setDepthBufferSize(24);
    format.setSamples(0);
    return format;
}

} // namespace

QtMapChart::QtMapChart(QWidget* parent)
    : container_(new QWidget(parent)), stack_(new QStackedLayout(container_)) {
    container_->setObjectName(QStringLiteral("MapChartView"));
    stack_->setContentsMargins(0, 0, 0, 0);
}

QtMapChart::~QtMapChart() {
    // The graphs belong to their window containers, which the container widget owns.
    if (bars_ != nullptr) {
        bars_->onFrame = nullptr;
    }
    if (surface_ != nullptr) {
        surface_->onFrame = nullptr;
    }
}

void QtMapChart::EnsureGraph(MapChartType type) {
    const bool bars = type == MapChartType::Bar || type == MapChartType::Step;
    if (bars && bars_ == nullptr) {
        bars_ = new MapBarsGraph(GraphFormat());
        SetUpGraph(*bars_, *this, 64);
        bars_->rowAxis()->setTitle(QStringLiteral("LOAD"));
        bars_->rowAxis()->setTitleVisible(true);
        bars_->columnAxis()->setTitle(QStringLiteral("RPM"));
        bars_->columnAxis()->setTitleVisible(true);
        SetUpValueAxis(*bars_->valueAxis());
        auto* series = new QBar3DSeries;
        series->setMesh(QAbstract3DSeries::MeshBevelBar);
        ColourByHeight(*series);
        series->setItemLabelFormat(QStringLiteral("@colLabel  @rowLabel  %.2f"));
        bars_->addSeries(series);
        QObject::connect(series, &QBar3DSeries::selectedBarChanged, this,
                         [this](const QPoint& at) { PointChosen(at.y() + 1, at.x() + 1); });
        bars_->onFrame = [this] {
            if (onFrameShown) {
                onFrameShown();
            }
        };
        barsHost_ = QWidget::createWindowContainer(bars_, container_);
        barsHost_->setObjectName(QStringLiteral("MapChartBars"));
        stack_->addWidget(barsHost_);
    }
    if (!bars && surface_ == nullptr) {
        surface_ = new MapSurfaceGraph(GraphFormat());
        SetUpGraph(*surface_, *this, 40);
        surface_->axisX()->setTitle(QStringLiteral("RPM"));
        surface_->axisZ()->setTitle(QStringLiteral("LOAD"));
        for (QValue3DAxis* axis : {surface_->axisX(), surface_->axisZ()}) {
            axis->setTitleVisible(true);
            axis->setRange(0, kMapSize - 1);
            axis->setSegmentCount(kMapSize - 1);
            axis->setSubSegmentCount(1);
        }
        SetUpValueAxis(*surface_->axisY());
        auto* series = new QSurface3DSeries;
        series->setFlatShadingEnabled(false);
        ColourByHeight(*series);
        series->setItemLabelFormat(QStringLiteral("@xLabel  @zLabel  @yLabel"));
        surface_->addSeries(series);
        QObject::connect(series, &QSurface3DSeries::selectedPointChanged, this,
                         [this](const QPoint& at) { PointChosen(at.y() + 1, at.x() + 1); });
        surface_->onFrame = [this] {
            if (onFrameShown) {
                onFrameShown();
            }
        };
        surfaceHost_ = QWidget::createWindowContainer(surface_, container_);
        surfaceHost_->setObjectName(QStringLiteral("MapChartSurface"));
        stack_->addWidget(surfaceHost_);
    }
}

void QtMapChart::setData(const MapChartData& data) {
    data_ = data;
    ApplyData();
}

void QtMapChart::ApplyData() {
    if (bars_ != nullptr) {
        auto* rows = new QBarDataArray;
        rows->reserve(kMapSize);
        for (const auto& values : data_.values) {
            auto* row = new QBarDataRow(kMapSize);
            for (int c = 0; c < kMapSize; ++c) {
                (*row)[c].setValue(static_cast<float>(values[c]));
            }
            rows->append(row);
        }
        QBar3DSeries* series = bars_->seriesList().constFirst();
        series->dataProxy()->resetArray(rows, LabelList(data_.rowLabels),
                                        LabelList(data_.columnLabels));
        FitValueAxis(*bars_->valueAxis(), data_.values);
    }
    if (surface_ != nullptr) {
        auto* rows = new QSurfaceDataArray;
        rows->reserve(kMapSize);
        for (int r = 0; r < kMapSize; ++r) {
            auto* row = new QSurfaceDataRow(kMapSize);
            for (int c = 0; c < kMapSize; ++c) {
                (*row)[c].setPosition(
                    QVector3D(float(c), static_cast<float>(data_.values[r][c]), float(r)));
            }
            rows->append(row);
        }
        surface_->axisX()->setFormatter(new CategoryFormatter(LabelList(data_.columnLabels)));
        surface_->axisZ()->setFormatter(new CategoryFormatter(LabelList(data_.rowLabels)));
        surface_->seriesList().constFirst()->dataProxy()->resetArray(rows);
        FitValueAxis(*surface_->axisY(), data_.values);
    }
}

void QtMapChart::setType(MapChartType type) {
    // The new graph takes over the view where the old one stands (the mouse may have turned it).
    const double rotation = this->rotation();
    const double elevation = this->elevation();
    KeepZoom();
    type_ = type;
    EnsureGraph(type);
    ApplyData();
    rotation_ = rotation;
    elevation_ = elevation;
    if (UsesBars()) {
        const bool step = type == MapChartType::Step;
        bars_->setBarThickness(1.0f);
        bars_->setBarSpacingRelative(true);
        bars_->setBarSpacing(step ? QSizeF(0.0, 0.0) : QSizeF(0.35, 0.35));
        bars_->seriesList().constFirst()->setMesh(step ? QAbstract3DSeries::MeshBar
                                                       : QAbstract3DSeries::MeshBevelBar);
        stack_->setCurrentWidget(barsHost_);
    } else {
        QSurface3DSeries* series = surface_->seriesList().constFirst();
        series->setDrawMode(type == MapChartType::Line ? QSurface3DSeries::DrawWireframe
                                                       : QSurface3DSeries::DrawSurface);
        series->setWireframeColor(QColor(0x1F, 0x4E, 0xD8));
        stack_->setCurrentWidget(surfaceHost_);
    }
    ApplyView();
}

void QtMapChart::KeepZoom() {
    // The wheel may have moved the camera closer or farther since the view was last set.
    if (const Q3DCamera* camera = Camera()) {
        zoom_ = camera->zoomLevel();
    }
}

void QtMapChart::setView(double rotation, double elevation) {
    KeepZoom();
    rotation_ = rotation;
    elevation_ = elevation;
    ApplyView();
}

void QtMapChart::ApplyView() {
    EnsureGraph(type_);
    Q3DCamera* camera = Camera();
    camera->setCameraPosition(CameraX(rotation_), static_cast<float>(elevation_), zoom_);
}

Q3DCamera* QtMapChart::Camera() const {
    const QAbstract3DGraph* graph = UsesBars() ? static_cast<QAbstract3DGraph*>(bars_)
                                               : static_cast<QAbstract3DGraph*>(surface_);
    return graph != nullptr ? graph->scene()->activeCamera() : nullptr;
}

double QtMapChart::rotation() const {
    const Q3DCamera* camera = Camera();
    // The angle last given is read back as given (360 stays 360), unless the view was turned.
    if (camera == nullptr || std::abs(camera->xRotation() - CameraX(rotation_)) < kSameAngle) {
        return rotation_;
    }
    return RotationOf(camera->xRotation());
}

double QtMapChart::elevation() const {
    const Q3DCamera* camera = Camera();
    if (camera == nullptr || std::abs(camera->yRotation() - float(elevation_)) < kSameAngle) {
        return elevation_;
    }
    return camera->yRotation();
}

void QtMapChart::setZoom(int percent) {
    zoom_ = static_cast<float>(percent);
    ApplyView();
}

void QtMapChart::setCurrentPoint(int column, int row) {
    choosing_ = true;
    const QPoint at = column > 0 && row > 0 ? QPoint(row - 1, column - 1) : QPoint(-1, -1);
    if (UsesBars()) {
        bars_->seriesList().constFirst()->setSelectedBar(at);
    } else if (surface_ != nullptr) {
        surface_->seriesList().constFirst()->setSelectedPoint(at);
    }
    choosing_ = false;
}

void QtMapChart::PointChosen(int column, int row) {
    if (choosing_ || column < 1 || row < 1 || !onPointChosen) {
        return;
    }
    onPointChosen(column, row);
}

} // namespace kv
