#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks check_layers.py on small trees of its own: it must fail on an include of app/ from a
feature, on an include against the direction and on folders that include each other in a cycle,
and pass a tree that runs one way."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_layers.py")


def run_on(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, "src", path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w") as out:
                out.write(text)
        result = subprocess.run([sys.executable, CHECKER, "direction", root],
                                capture_output=True, text=True)
        return result.returncode, result.stdout


class DirectionTest(unittest.TestCase):
    def test_a_tree_that_runs_one_way_passes(self):
        code, out = run_on({
            "app/main.cpp": '#include "live/gauges.h"\n#include "shell/slot.h"\n',
            "live/gauges.h": '#include "shell/slot.h"\n#include "logging/log.h"\n',
            "logging/log.h": '#include "core/text.h"\n',
            "shell/slot.h": '#include "ui/look.h"\n',
            "ui/look.h": "",
            "core/text.h": "",
        })
        self.assertEqual(code, 0, out)

    def test_a_feature_including_app_fails(self):
        code, out = run_on({
            "live/gauges.h": '#include "app/main_window_access.h"\n',
            "app/main_window_access.h": "",
        })
        self.assertEqual(code, 1)
        self.assertIn("live/ includes app/main_window_access.h", out)

    def test_an_include_against_the_direction_fails(self):
        code, out = run_on({"shell/slot.h": '#include "live/gauges.h"\n', "live/gauges.h": ""})
        self.assertEqual(code, 1)
        self.assertIn("shell/ includes live/gauges.h", out)

    def test_folders_in_a_cycle_fail_even_where_no_rule_names_them(self):
        code, out = run_on({
            "alpha/a.h": '#include "beta/b.h"\n',
            "beta/b.h": '#include "gamma/c.h"\n',
            "gamma/c.h": '#include "alpha/a.h"\n',
        })
        self.assertEqual(code, 1)
        self.assertIn("alpha -> beta -> gamma -> alpha", out)


if __name__ == "__main__":
    unittest.main()
