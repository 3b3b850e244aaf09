// The daily error log: failures the program survives are appended to "Log\" + date + ".txt".
#pragma once

#include "util/String.h"

namespace tb {

// Appends "\r\n" + HH:MM:SS + tab + message + " " to the day's log file (year_MM_DD.txt). The file is
// opened, written and closed on every call, so the log survives a later crash. Without a "Log"
// folder nothing is written (the folder is never created) and the program carries on.
void ReportError(const string& message);

// The day's log file name, "Log\" + year + "_" + MM + "_" + DD + ".txt".
string LogFileName(int year, int month, int day);

} // namespace tb
