"""Regenerates every sprite this folder draws into assets/Sprite/ (not the dao_* weapons).

    python3 tools/art/build_all.py

The SVGs are committed, so the game build never needs Python; run this after editing a
generator and commit the changed SVGs with it.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import badges  # noqa: E402
import bosses  # noqa: E402
import fruits  # noqa: E402
import fx  # noqa: E402
import icons  # noqa: E402
import juices  # noqa: E402
import letters  # noqa: E402
import machines  # noqa: E402
import props  # noqa: E402
import scenes  # noqa: E402
import ui  # noqa: E402

for module in (fruits, bosses, letters, icons, ui, juices, props, machines, fx, scenes, badges):
    module.main()
print("sprites written to", os.path.normpath(fruits.__file__ and
                                           os.path.join(os.path.dirname(fruits.__file__),
                                                        "..", "..", "assets", "Sprite")))
