#pragma once

#include <QString>
#include <vector>

// The class schedule, entries list, running order and entry labels of a
// generated show of 2,000 starts, each from its query to the written PDF.
struct PaperworkTiming {
    QString report;
    double medianMs = 0;
    double buildMedianMs = 0; // the query and the report's layout, before pages and PDF
    double worstMs = 0;
    int pages = 0;
};

std::vector<PaperworkTiming> paperworkQueryToPdf(int runs);
