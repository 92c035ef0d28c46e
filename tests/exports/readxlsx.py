#!/usr/bin/python3
# Prints a workbook as JSON, cell by cell, for the workbook tests: values,
# fonts, alignment, borders, number formats, merges, widths and page setup
# as the file stores them.
import json
import sys

import openpyxl


def side(s):
    return s.style or "none"


def main(path):
    book = openpyxl.load_workbook(path)
    out = {"sheets": []}
    for ws in book.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                if type(c).__name__ == "MergedCell":
                    continue
                b = c.border
                cells[c.coordinate] = {
                    "v": c.value,
                    "font": c.font.name,
                    "size": c.font.sz,
                    "bold": bool(c.font.b),
                    "align": c.alignment.horizontal or "general",
                    "wrap": bool(c.alignment.wrap_text),
                    "borders": "%s %s %s %s" % (side(b.left), side(b.right), side(b.top), side(b.bottom)),
                    "format": c.number_format,
                    # solid fills as "#RRGGBB", else empty
                    "fill": ("#" + c.fill.fgColor.rgb[-6:]) if c.fill.fill_type == "solid" else "",
                }
        widths = {k: v.width for k, v in ws.column_dimensions.items() if v.customWidth}
        hidden = sorted(k for k, v in ws.column_dimensions.items() if v.hidden)
        pr = ws.sheet_properties.pageSetUpPr
        out["sheets"].append({
            "name": ws.title,
            "cells": cells,
            "merges": sorted(str(r) for r in ws.merged_cells.ranges),
            "widths": widths,
            "hidden": hidden,
            "maxRow": ws.max_row,
            "page": {
                "orientation": ws.page_setup.orientation,
                "left": ws.page_margins.left,
                "right": ws.page_margins.right,
                "top": ws.page_margins.top,
                "bottom": ws.page_margins.bottom,
                "footer": ws.page_margins.footer,
                "leftFooter": ws.oddFooter.left.text,
                "fitToPage": bool(pr is not None and pr.fitToPage),
                # An absent attribute is the file format's default, 1.
                "fitToWidth": 1 if ws.page_setup.fitToWidth is None else ws.page_setup.fitToWidth,
                "fitToHeight": 1 if ws.page_setup.fitToHeight is None else ws.page_setup.fitToHeight,
                "gridLines": bool(ws.print_options.gridLines),
            },
        })
    json.dump(out, sys.stdout, default=str)


if __name__ == "__main__":
    main(sys.argv[1])
