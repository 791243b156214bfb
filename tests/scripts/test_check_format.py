"""The format check on small projects: the files it must name, the ones it must leave, and no pass
when clang-format cannot be run."""
import contextlib
import importlib.util
import io
import os
import pathlib
import shutil
import tempfile
import unittest
from unittest import mock

PROJECT = pathlib.Path(__file__).resolve().parents[2]
spec = importlib.util.spec_from_file_location("check_format", PROJECT / "scripts" / "check-format.py")
check_format = importlib.util.module_from_spec(spec)
spec.loader.exec_module(check_format)

FORMATTED = "int twice(int n) {\n    return 2 * n;\n}\n"
DRIFTED = "int twice( int n ) {return 2*n;}\n"


class FormatCheck(unittest.TestCase):
    def run_check(self, files, clang_format="clang-format"):
        """The check's exit code and printed lines on a project holding `files`."""
        with tempfile.TemporaryDirectory() as folder:
            root = pathlib.Path(folder)
            shutil.copy(PROJECT / ".clang-format", root / ".clang-format")
            for name, text in files.items():
                (root / name).parent.mkdir(parents=True, exist_ok=True)
                (root / name).write_text(text)
            out = io.StringIO()
            with mock.patch.dict(os.environ, {"CLANG_FORMAT": clang_format}), contextlib.redirect_stdout(out):
                code = check_format.main(["check-format.py", folder])
            return code, [line.split(":")[0] for line in out.getvalue().splitlines()]

    def test_files_are_named_exactly_when_clang_format_would_change_them(self):
        cases = [
            ("all formatted", {"Classes/Good.cpp": FORMATTED, "engine/src/core/Good.h": FORMATTED}, 0, []),
            ("one drifted source", {"Classes/Good.cpp": FORMATTED, "engine/src/core/Bad.cpp": DRIFTED}, 1,
             ["engine/src/core/Bad.cpp"]),
            ("a drifted header", {"tests/engine/Bad.h": DRIFTED}, 1, ["tests/engine/Bad.h"]),
            ("build output and other folders are not ours",
             {"build/Classes/Bad.cpp": DRIFTED, "tools/x/node_modules/Bad.h": DRIFTED,
              "Classes/build-asan/Bad.cpp": DRIFTED, "content/Bad.cpp": DRIFTED, "Classes/Bad.txt": DRIFTED},
             0, []),
        ]
        for name, files, code, named in cases:
            with self.subTest(name):
                self.assertEqual(self.run_check(files), (code, named))

    def test_a_clang_format_that_cannot_look_fails_the_check(self):
        for name, clang_format in [("missing", "no-such-clang-format"), ("failing without a word", "false")]:
            with self.subTest(name):
                self.assertEqual(self.run_check({"Classes/Good.cpp": FORMATTED}, clang_format),
                                 (1, ["cannot check the format"]))


if __name__ == "__main__":
    unittest.main()
