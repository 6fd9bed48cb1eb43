#!/usr/bin/env python3
"""Fails when an #include runs up the layers, across the engine's own order, or reaches a
third-party library from a place that does not link it. Usage: check_includes.py [SOURCE_DIR]

The layers, lowest first: engine <- game <- scene <- app; each includes only itself and those
below it. Inside the engine, a folder includes only its own files and folders of a lower level.
"""
import pathlib
import re
import sys

LAYERS = ["engine", "game", "scene", "app"]

# The engine's order, lowest level first; folders on one level do not include each other.
# The platform (its factory and one folder per backend) is a library of its own, which only the app
# links; the app reaches it through the factory alone, and no backend folder includes another.
ENGINE_LEVELS = [
    ["core"],
    ["io", "prefs", "tween", "physics", "audio", "java"],
    ["render"],
    ["ui"],
    ["platform"],
]
PLATFORM_FOLDERS = ["platform"]

# The scene's order, lowest level first: the kit, the art and sounds made with nothing but it, the
# popup frame and popups, the pages and screens built on them, and the assembly (the files at the
# top of scene/, "" here) that puts them together. Folders on one level do not include each other.
SCENE_LEVELS = [
    ["kit"],
    ["art"],
    ["sounds"],
    ["popups"],
    ["cashout", "shop", "startup", "demo"],
    [""],
]

# Engine folders whose headers only that folder may include.
PRIVATE_FOLDERS = {"physics/internal": "physics"}

# Third-party headers (by the start of the include name) and the units that link the library.
# Below the app they link it privately: only their .cpp files and private folders include it.
THIRD_PARTY = {
    "SDL": ["engine/platform"],
    "box2d/": ["engine/physics"],
    "curl/": ["engine/io"],
    "sqlite3.h": ["engine/prefs"],
    "nlohmann/": ["engine/io", "engine/prefs", "game", "app"],
    "fontconfig/": ["engine/platform"],
    "zlib.h": ["engine/render"],
    "CLI/": ["app"],
    "utf8proc.h": ["game"],
}

# Game folders that stand apart from the rest of the game: they include no other game folder (the
# rest of game/ is one unit whose components reach each other through their Instance).
SELF_CONTAINED_GAME_FOLDERS = ["sdk"]
PUBLIC_THIRD_PARTY = ["app"]

# Test folders and the layer whose rules they follow (engine tests may use any engine folder).
TEST_LAYERS = {"engine": "engine", "support": "engine", "game": "game", "scene": "scene",
               "app": "app", "integration": "app", "e2e": "app"}

QUOTED = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
ANGLED = re.compile(r'^\s*#\s*include\s*<([^>]+)>')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc"}


def engine_unit(parts):
    """The engine folder a path below src/engine (or an include below engine/) belongs to."""
    rest = "/".join(parts)
    for folder in PLATFORM_FOLDERS:
        if rest.startswith(folder + "/"):
            return "platform"
    return parts[0] if len(parts) > 1 else None


def backend_folder(parts):
    """The backend folder (a folder of engine/platform) a path or include below engine/ is in, or None."""
    return parts[1] if len(parts) > 2 and parts[0] == "platform" else None


def check_backend_include(where, source_parts, target_parts, include, in_src):
    """source_parts: the including file below engine/ (None outside the engine); target_parts: the include
    below engine/. A backend's headers are its own and the factory's; tests of the engine may test them."""
    target = backend_folder(target_parts)
    if target is None:
        return []
    if source_parts is None:
        if in_src:
            return [f'{where}: includes "{include}": outside the platform, backends are reached through '
                    "engine/platform/Platform.h only"]
        return []
    mine = backend_folder(source_parts)
    if source_parts[0] != "platform" or (mine is not None and mine != target):
        return [f'{where}: includes "{include}": engine/platform/{target} is included only by its own files '
                "and the platform's factory"]
    return []


def engine_level(unit):
    for level, units in enumerate(ENGINE_LEVELS):
        if unit in units:
            return level
    return None


def unit_of(rooted_parts):
    """'engine/<folder>' or the layer name for a path relative to src/."""
    if rooted_parts[0] == "engine":
        unit = engine_unit(rooted_parts[1:])
        return "engine/" + unit if unit else "engine"
    return rooted_parts[0]


def in_private_folder(rel):
    return any(rel.startswith(f"src/engine/{folder}/") for folder in PRIVATE_FOLDERS)


def check_layer_include(where, layer, target_layer, include):
    if LAYERS.index(target_layer) > LAYERS.index(layer):
        return [f'{where}: includes "{include}": {layer} may not include {target_layer} '
                f'(layers, lowest first: {" <- ".join(LAYERS)})']
    return []


def check_engine_include(where, unit, target_parts, include):
    """unit: the engine folder of the including file; target_parts: the include below engine/."""
    problems = []
    target = engine_unit(target_parts)
    for folder, owner in PRIVATE_FOLDERS.items():
        if "/".join(target_parts).startswith(folder + "/") and unit != owner:
            problems.append(f'{where}: includes "{include}": engine/{folder} is private to engine/{owner}')
    if target is None or target == unit:
        return problems
    mine, theirs = engine_level(unit), engine_level(target)
    if theirs is None:
        problems.append(f'{where}: includes "{include}": engine/{target} is not in the engine order '
                        f"(add it to ENGINE_LEVELS in {pathlib.Path(__file__).name})")
    elif mine is not None and theirs >= mine:
        problems.append(f'{where}: includes "{include}": engine/{unit} (level {mine}) may not include '
                        f"engine/{target} (level {theirs}); engine order, lowest first: "
                        + " <- ".join("/".join(level) for level in ENGINE_LEVELS))
    return problems


def scene_folder(parts):
    """The scene folder of a path below src/scene (or an include below scene/): "" at the top."""
    return parts[0] if len(parts) > 1 else ""


def check_scene_include(where, folder, target_parts, include):
    target = scene_folder(target_parts)
    levels = {name: level for level, names in enumerate(SCENE_LEVELS) for name in names}
    if target == folder:
        return []
    if target not in levels or folder not in levels:
        missing = target if target not in levels else folder
        return [f'{where}: includes "{include}": scene/{missing} is not in the scene order '
                f"(add it to SCENE_LEVELS in {pathlib.Path(__file__).name})"]
    if levels[target] >= levels[folder]:
        return [f'{where}: includes "{include}": scene/{folder or "(top)"} may not include scene/{target or "(top)"}; '
                "scene order, lowest first: " + " <- ".join("/".join(n or "(top)" for n in names)
                                                          for names in SCENE_LEVELS)]
    return []


def check_file(path, rel, source_unit, layer, in_src):
    problems = []
    for number, line in enumerate(path.read_text(encoding="utf-8", errors="replace").splitlines(), 1):
        where = f"{rel}:{number}"
        quoted = QUOTED.match(line)
        if quoted:
            include = quoted.group(1)
            parts = include.split("/")
            if parts[0] in LAYERS and len(parts) > 1:
                problems += check_layer_include(where, layer, parts[0], include)
                if (parts[0] == "game" and in_src and layer == "game" and len(parts) > 2
                        and rel.split("/")[2] in SELF_CONTAINED_GAME_FOLDERS and parts[1] != rel.split("/")[2]):
                    problems.append(f'{where}: includes "{include}": game/{rel.split("/")[2]} includes no other '
                                    "game folder")
                if parts[0] == "scene" and in_src and layer == "scene":
                    problems += check_scene_include(where, scene_folder(rel.split("/")[2:]), parts[1:], include)
                if parts[0] == "engine" and len(parts) > 2:
                    source_parts = rel.split("/")[2:] if in_src and source_unit.startswith("engine/") else None
                    # A backend's own tests live in tests/engine/platform/<backend>/; every other test goes
                    # through the factory.
                    own_test = not in_src and rel.startswith(f"tests/engine/platform/{backend_folder(parts[1:])}/")
                    if not own_test:
                        problems += check_backend_include(where, source_parts, parts[1:], include, True)
                if parts[0] == "engine" and in_src and source_unit.startswith("engine/"):
                    problems += check_engine_include(where, source_unit[len("engine/"):], parts[1:], include)
                elif parts[0] == "engine" and len(parts) > 2:
                    for folder, owner in PRIVATE_FOLDERS.items():
                        if "/".join(parts[1:]).startswith(folder + "/"):
                            problems.append(f'{where}: includes "{include}": engine/{folder} is private '
                                            f"to engine/{owner}")
                    if in_src and engine_unit(parts[1:]) == "platform" and layer != "app":
                        problems.append(f'{where}: includes "{include}": the platform library '
                                        "(the factory and its backends) is linked by the app only")
            elif in_src:
                problems.append(f'{where}: includes "{include}": includes in src/ start at a layer '
                                f'({", ".join(LAYERS)})')
            continue
        angled = ANGLED.match(line)
        if angled and in_src:
            include = angled.group(1)
            for prefix, allowed in THIRD_PARTY.items():
                if not include.startswith(prefix):
                    continue
                if source_unit not in allowed and layer not in allowed:
                    problems.append(f"{where}: includes <{include}>: only {', '.join(allowed)} may include "
                                    "it (the library is linked there)")
                elif path.suffix != ".cpp" and layer not in PUBLIC_THIRD_PARTY and not in_private_folder(rel):
                    problems.append(f"{where}: includes <{include}> in a header: {source_unit} links it "
                                    "privately, so its headers must not need it")
    return problems


def main():
    root = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parent.parent)
    problems = []
    scanned = 0
    for path in sorted((root / "src").rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES:
            continue
        parts = path.relative_to(root / "src").parts
        if parts[0] not in LAYERS:
            problems.append(f"src/{'/'.join(parts)}: not inside a layer ({', '.join(LAYERS)})")
            continue
        unit = unit_of(parts)
        if unit.startswith("engine/") and engine_level(unit[len("engine/"):]) is None:
            problems.append(f"src/{'/'.join(parts)}: engine/{unit[7:]} is not in the engine order "
                            f"(add it to ENGINE_LEVELS in {pathlib.Path(__file__).name})")
        problems += check_file(path, f"src/{'/'.join(parts)}", unit, parts[0], True)
        scanned += 1
    for path in sorted((root / "tests").rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES:
            continue
        parts = path.relative_to(root / "tests").parts
        layer = TEST_LAYERS.get(parts[0])
        if layer is None:
            problems.append(f"tests/{'/'.join(parts)}: tests/{parts[0]} has no layer "
                            f"(add it to TEST_LAYERS in {pathlib.Path(__file__).name})")
            continue
        problems += check_file(path, f"tests/{'/'.join(parts)}", layer, layer, False)
        scanned += 1
    for problem in problems:
        print(problem)
    print(f"check_includes: {scanned} files, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
