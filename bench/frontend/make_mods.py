#!/usr/bin/env python3
"""Makes COUNT small mod packages (a manifest each) in FOLDER, ids PREFIX_00000 on:
the mods the menus' benchmarks list.

    bench/frontend/make_mods.py FOLDER COUNT PREFIX
"""
import json
import sys
import zipfile

folder, count, prefix = sys.argv[1], int(sys.argv[2]), sys.argv[3]
for i in range(count):
    manifest = {"game_id": "cv", "id": "%s_%05d" % (prefix, i), "display_name": "Mod %d" % i, "version": "1.0.0",
                "authors": ["Author"], "minimum_vuderu_version": "0.1.0", "dependencies": [],
                "optional_dependencies": [], "short_description": "The mod numbered %d" % i}
    with zipfile.ZipFile("%s/%s_%05d.nrm" % (folder, prefix, i), "w") as z:
        z.writestr("mod.json", json.dumps(manifest))
