#!/usr/bin/env python3
"""The gates of scripts/test on small trees: each must fail on what it guards and pass the rest."""
import os
import subprocess
import tempfile
import textwrap
import unittest

SCRIPTS = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def run(script, *args, cwd=None):
    p = subprocess.run([os.path.join(SCRIPTS, script), *args], capture_output=True, text=True, cwd=cwd)
    return p.returncode, p.stdout + p.stderr


def write(root, files):
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(textwrap.dedent(text))


def git_repo(root, files):
    write(root, files)
    subprocess.run(["git", "init", "-q", root], check=True)
    subprocess.run(["git", "-C", root, "add", "-A"], check=True)


class CheckFields(unittest.TestCase):
    def check(self, header):
        with tempfile.TemporaryDirectory() as d:
            write(d, {"Rec.h": header})
            return run("check-fields", os.path.join(d, "Rec.h"))

    def test_a_member_missing_from_the_list_fails_and_is_named(self):
        code, out = self.check("""\
            struct Item : Base {
              int32_t id = -1;
              platform::Str label;
              std::map<int, std::vector<int>> forgotten = {{1, {2}}};
              ::KDR::ErrorCode alsoForgotten = ::KDR::ErrorCode::Success;
              GAME_MODEL(Item, Base, GAME_FIELD(id), GAME_FIELD(label))
            };
            """)
        self.assertEqual(code, 1)
        self.assertIn("Rec.h:4: Item::forgotten", out)
        self.assertIn("Rec.h:5: Item::alsoForgotten", out)
        self.assertNotIn("Item::id", out)
        self.assertNotIn("Item::label", out)

    def test_what_is_not_a_data_member_passes(self):
        code, out = self.check("""\
            struct Shop {
             public:
              int32_t price = 0;
              int32_t posX = 0, posY{0};
              uint32_t flags : 3;
              static constexpr int kMax = 4;
              static int counter;
              using List = std::vector<int>;
              enum class Kind : int { A = 1, B = 2 };
              struct Inner { int notMine = 0; };
              std::function<void(int)> onChange;  // unlisted: a callback, not data
              GAME_RECORD(Shop, void, GAME_FIELD(price), GAME_FIELD(posX), GAME_FIELD(posY), GAME_FIELD(flags))
              Shop() : price{3}, posX(1) { int local = 0; (void)local; }
              explicit Shop(int p) : Shop() { price = p; }
              int Total() const { return price + posX; }
              virtual ~Shop() = default;
              bool operator==(const Shop&) const = default;
              template <class T> T As() const;
              friend class ShopTest;
             private:
              mutable int cache_ = 0;  // unlisted: recomputed on read
            };
            """)
        self.assertEqual(code, 0, out)

    def test_a_later_declarator_of_a_line_is_checked_too(self):
        code, out = self.check("""\
            struct P {
              int x = 0, y = 0;
              GAME_RECORD(P, void, GAME_FIELD(x))
            };
            """)
        self.assertEqual(code, 1)
        self.assertIn("P::y", out)

    def test_the_marker_needs_a_reason(self):
        code, out = self.check("""\
            struct P {
              int x = 0;
              int y = 0;  // unlisted:
              GAME_RECORD(P, void, GAME_FIELD(x))
            };
            """)
        self.assertEqual(code, 1)
        self.assertIn("P::y", out)

    def test_members_after_the_list_and_empty_records(self):
        code, out = self.check("""\
            struct Late {
              GAME_EMPTY_RECORD(Late)
              int32_t afterwards = 0;
            };
            struct Fine {
              GAME_EMPTY_RECORD(Fine)
              void Go();
            };
            """)
        self.assertEqual(code, 1)
        self.assertIn("Late::afterwards", out)
        self.assertNotIn("Fine::", out)


class CheckOdr(unittest.TestCase):
    def check(self, files):
        with tempfile.TemporaryDirectory() as d:
            git_repo(d, files)
            return run("check-odr", d)

    def test_one_name_defined_in_two_folders_fails_and_both_places_are_named(self):
        code, out = self.check({
            "ui/ports/IWar.h": "class IWar {\n public:\n  virtual bool Out() const = 0;\n};\n",
            "world/ports/IWar.h": "#pragma once\nclass IWar {\n public:\n  virtual int Village() const = 0;\n};\n",
        })
        self.assertEqual(code, 1)
        self.assertIn("IWar is defined in more than one file", out)
        self.assertIn("ui/ports/IWar.h:1", out)
        self.assertIn("world/ports/IWar.h:2", out)

    def test_namespaces_nesting_locals_specialisations_and_declarations_pass(self):
        code, out = self.check({
            "a/A.h": """\
                namespace game { struct Item { struct Part {}; }; }
                class Forward;
                template <class T> struct Codec {};
                namespace other { struct Item {}; }
                """,
            "b/B.cpp": """\
                #include "a/A.h"
                namespace { struct Item {}; struct Helper {}; }
                template <> struct Codec<int> { int x; };
                struct game::Item::Part;
                void F() { struct Local {}; }
                // struct game::Item { };
                const char* text = "struct game::Item {";
                """,
            "c/tests/T.cpp": "namespace game { struct Item {}; }\n",
            "c/C.cpp": "namespace { struct Helper {}; }\nstruct Outer { struct Item {}; };\n",
        })
        self.assertEqual(code, 0, out)


class CheckLayers(unittest.TestCase):
    CMAKE = "set(GAME_FOLDERS\n  low\n  high\n)\n"

    def layers(self, files):
        with tempfile.TemporaryDirectory() as d:
            git_repo(d, {"CMakeLists.txt": self.CMAKE, **files})
            return run("check-layers", d)

    def test_down_and_within_a_folder_pass(self):
        code, out = self.layers({
            "low/a/A.h": "#pragma once\n",
            "low/b/B.h": '#include "low/a/A.h"\n#include <vector>\n#include "Sibling.h"\n',
            "low/b/Sibling.h": "#pragma once\n",
            "high/H.cpp": '#include "low/b/B.h"\n',
        })
        self.assertEqual(code, 0, out)

    def test_an_include_up_the_order_fails_with_its_line(self):
        code, out = self.layers({
            "low/L.h": '#pragma once\n#include "high/H.h"\n',
            "high/H.h": "#pragma once\n",
        })
        self.assertEqual(code, 1)
        self.assertIn('low/L.h:2: #include "high/H.h": low may not include high', out)

    def test_a_cycle_among_sub_folders_fails_and_lists_its_includes(self):
        code, out = self.layers({
            "high/a/A.h": '#include "high/b/B.h"\n',
            "high/b/B.h": '#include "high/T.h"\n',
            "high/T.h": '#include "high/a/A.h"\n',
            "high/c/C.h": '#include "high/a/A.h"\n',  # into the cycle, not part of it
        })
        self.assertEqual(code, 1)
        self.assertIn("cycle among high/., high/a, high/b", out)
        for edge in ("high/a -> high/b", "high/b -> high/.", "high/. -> high/a"):
            self.assertIn(edge, out)
        self.assertNotIn("high/c", out)

    def test_tests_apps_and_benchmarks_may_include_anything(self):
        code, out = self.layers({
            "low/tests/LowTest.cpp": '#include "high/H.h"\n',
            "apps/main.cpp": '#include "high/H.h"\n',
            "bench/b.cpp": '#include "high/H.h"\n',
            "high/H.h": "#pragma once\n",
        })
        self.assertEqual(code, 0, out)

    def test_an_include_needs_its_library_named_in_the_folders_cmake(self):
        files = {
            "low/CMakeLists.txt": "game_module(NAME low_lib)\n",
            "low/L.h": "#pragma once\n",
            "high/H.cpp": '#include "low/L.h"\n',
        }
        code, out = self.layers({**files, "high/CMakeLists.txt": "game_module(NAME high_lib DEPS other)\n"})
        self.assertEqual(code, 1)
        self.assertIn('high/H.cpp:1: #include "low/L.h": high/CMakeLists.txt does not name low_lib', out)
        for declared in ("game_module(NAME high_lib PRIVATE_DEPS low_lib)\n",
                         "game_module(NAME high_lib)\ntarget_link_libraries(high_lib PRIVATE low_lib)\n"):
            code, out = self.layers({**files, "high/CMakeLists.txt": declared})
            self.assertEqual(code, 0, out)

    def test_only_programs_and_tests_may_include_the_renderer(self):
        files = {
            "CMakeLists.txt": "set(GAME_FOLDERS\n  platform/render\n  high\n)\n",
            "platform/render/R.h": "#pragma once\n",
            "platform/render/R.cpp": '#include "platform/render/R.h"\n',
            "apps/main.cpp": '#include "platform/render/R.h"\n',
            "high/tests/HighTest.cpp": '#include "platform/render/R.h"\n',
        }
        with tempfile.TemporaryDirectory() as d:
            git_repo(d, files)
            code, out = run("check-layers", d)
        self.assertEqual(code, 0, out)
        with tempfile.TemporaryDirectory() as d:
            git_repo(d, {**files, "high/H.cpp": '#include "platform/render/R.h"\n'})
            code, out = run("check-layers", d)
        self.assertEqual(code, 1)
        self.assertIn('high/H.cpp:1: #include "platform/render/R.h": platform/render draws', out)

    def test_library_code_may_not_include_test_code(self):
        code, out = self.layers({
            "high/H.cpp": '#include "low/tests/Fake.h"\n',
            "low/tests/Fake.h": "#pragma once\n",
        })
        self.assertEqual(code, 1)
        self.assertIn("test code included from library code", out)


class CheckFormat(unittest.TestCase):
    def test_a_file_off_the_style_fails_and_is_named(self):
        with tempfile.TemporaryDirectory() as d:
            git_repo(d, {
                ".clang-format": "BasedOnStyle: Google\n",
                "scripts/.keep": "",
                "ok.cpp": "int Ok() { return 1; }\n",
                "bad.cpp": "int   Bad( ){return 1;}\n",
            })
            # The script works on the repository that holds it.
            os.symlink(os.path.join(SCRIPTS, "check-format"), os.path.join(d, "scripts", "check-format"))
            p = subprocess.run([os.path.join(d, "scripts", "check-format")], capture_output=True, text=True)
            self.assertEqual(p.returncode, 1, p.stdout + p.stderr)
            self.assertIn("bad.cpp: not formatted", p.stdout)
            self.assertNotIn("ok.cpp", p.stdout)


class ConfigureOnce(unittest.TestCase):
    """scripts/run and scripts/play configure their build folder only when it needs it."""

    def test_cmake_runs_for_a_new_folder_and_for_other_options_only(self):
        with tempfile.TemporaryDirectory() as d:
            calls = os.path.join(d, "calls")
            # A stand-in cmake: counts its runs and leaves what a configured folder holds.
            write(d, {"bin/cmake": f"""\
                #!/bin/sh
                echo "$@" >> {calls}
                while [ $# -gt 0 ]; do [ "$1" = -B ] && mkdir -p "$2" && touch "$2/build.ninja" "$2/CMakeCache.txt"; shift; done
                """})
            os.chmod(os.path.join(d, "bin/cmake"), 0o755)
            env = dict(os.environ, PATH=os.path.join(d, "bin") + os.pathsep + os.environ["PATH"])
            build = os.path.join(d, "build")

            def configure(*options):
                p = subprocess.run([os.path.join(SCRIPTS, "configure-once"), build, *options],
                                   capture_output=True, text=True, env=env, cwd=d)
                self.assertEqual(p.returncode, 0, p.stderr)
                with open(calls, encoding="utf-8") as f:
                    return len(f.readlines())

            steps = [
                ("a new folder", ("-DCMAKE_BUILD_TYPE=Release", "-DGAME_TESTS=OFF"), 1),
                ("nothing changed", ("-DCMAKE_BUILD_TYPE=Release", "-DGAME_TESTS=OFF"), 1),
                ("another option", ("-DCMAKE_BUILD_TYPE=Release", "-DGAME_TESTS=ON"), 2),
                ("the same again", ("-DCMAKE_BUILD_TYPE=Release", "-DGAME_TESTS=ON"), 2),
            ]
            for what, options, runs in steps:
                self.assertEqual(configure(*options), runs, what)
            os.remove(os.path.join(build, "build.ninja"))
            self.assertEqual(configure("-DCMAKE_BUILD_TYPE=Release", "-DGAME_TESTS=ON"), 3, "a folder that lost its build file")

    def test_it_needs_a_folder(self):
        code, out = run("configure-once")
        self.assertEqual(code, 2)
        self.assertIn("usage", out)


if __name__ == "__main__":
    unittest.main()
