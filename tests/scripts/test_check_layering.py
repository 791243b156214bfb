"""The layering check on small engine trees: each fault it must name, and a clean tree it must pass."""
import importlib.util
import pathlib
import tempfile
import unittest

SCRIPT = pathlib.Path(__file__).resolve().parents[2] / "scripts" / "check-layering.py"
spec = importlib.util.spec_from_file_location("check_layering", SCRIPT)
check_layering = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_layering)

TABLE = """# engine

| folder | may include | what it holds |
|---|---|---|
| `core` | | the base |
| `scene` | `core` | nodes |
"""


def make_engine(root, files, table=TABLE):
    (root / "README.md").write_text(table)
    for folder in ("core", "scene"):
        (root / "src" / folder).mkdir(parents=True)
        (root / "include" / "stage" / folder).mkdir(parents=True)
    for name, text in files.items():
        (root / name).write_text(text)


class LayeringCheck(unittest.TestCase):
    def faults(self, files, table=TABLE):
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            make_engine(root, files, table)
            return [fault.replace(folder + "/", "") for fault in check_layering.check(root)]

    def test_allowed_includes_pass(self):
        self.assertEqual(self.faults({
            "src/scene/Node.cpp": '#include "stage/scene/Node.h"\n#include "stage/core/Ref.h"\n'
                                  '#include "core/Internal.h"\n#include "Local.h"\n#include <vector>\n',
            "include/stage/scene/Node.h": '#include <stage/core/Ref.h>\n',
        }), [])

    def test_each_fault_is_named_with_its_place(self):
        cases = [
            ("public header of a higher folder", {"src/core/Log.cpp": '#include "x.h"\n#include "stage/scene/Node.h"\n'},
             ["src/core/Log.cpp:2: core may not include scene"]),
            ("internal header of a higher folder", {"src/core/Log.cpp": '#include "scene/Private.h"\n'},
             ["src/core/Log.cpp:1: core may not include scene"]),
            ("angle brackets in a public header", {"include/stage/core/Ref.h": '#include <stage/scene/Node.h>\n'},
             ["include/stage/core/Ref.h:1: core may not include scene"]),
            ("internal header in a public one", {"include/stage/scene/Node.h": '#include "core/Private.h"\n'},
             ["include/stage/scene/Node.h:1: a public header may not include an internal one"]),
        ]
        for name, files, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults(files), expected)

    def test_table_faults(self):
        cases = [
            ("row naming a row below it", TABLE.replace("| `core` | |", "| `core` | `scene` |"),
             ["README.md:5: core names scene, which is not a row above it"]),
            ("folder without a row", TABLE.replace("| `scene` | `core` | nodes |\n", ""),
             ["src/scene: no row in the layering table"]),
            ("no table at all", "# engine\n", ["README.md: no layering table"]),
        ]
        for name, table, expected in cases:
            with self.subTest(name):
                self.assertEqual(self.faults({}, table), expected)


if __name__ == "__main__":
    unittest.main()
