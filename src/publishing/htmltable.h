#pragma once

#include "sheetmodel.h"

#include <QByteArray>
#include <QString>

// A sheet of the workbook model written as a web page: one <table>, merged
// cells as colspan/rowspan, fonts, bold, alignment, shading and column
// widths kept; hidden columns left out. UTF-8, every cell escaped.
namespace rw::publishing {

// A cell's text made safe inside an HTML element or a quoted attribute,
// its line breaks shown as <br>.
QString escapeHtml(const QString &text);

// The text a cell shows: a whole number as digits, a real with as many
// decimals as its number format gives ("0.00", "##0.00"), texts as written.
QString cellText(const workbooks::Cell &cell);

QByteArray htmlPage(const workbooks::Sheet &sheet, const QString &title);

} // namespace rw::publishing
