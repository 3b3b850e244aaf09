/*
 * Appends timestamped messages to a per-day log file, taking the date and time from the current
 * platform when one exists and a value-initialized LocalTime otherwise.
 */
#include "util/Log.h"

#include <cstdio>

#include "platform/FileSystem.h"
#include "platform/Platform.h"

namespace tb {
namespace {

LocalTime Now() {
    if (Platform* platform = Platform::Current()) return platform->GetLocalTime();
    return LocalTime{};
}

} // namespace

string LogFileName(int year, int month, int day) {
    // Month and day are zero-padded to two digits, so month 3 is written as "03".
    return string("Log\\") + string::FromInt(year) + "_" + string::FromInt(month, 10, 2) + "_" +
           string::FromInt(day, 10, 2) + ".txt";
}

void ReportError(const string& message) {
    const LocalTime date = Now();
    const string name = LogFileName(date.year, date.month, date.day);
    FILE* file = fs::OpenFile(name.c_str(), "ab");
    if (!file) return;
    char buffer[4096];
    // Full buffering into a stack buffer; the file is flushed and closed before the buffer goes
    // out of scope.
    std::setvbuf(file, buffer, _IOFBF, sizeof buffer);
    // The clock is read a second time for the time of day.
    const LocalTime time = Now();
    std::fprintf(file, "\r\n%02d:%02d:%02d\t", time.hour, time.minute, time.second);
    std::fwrite(message.c_str(), 1, message.length(), file);
    std::fputc(' ', file);
    std::fflush(file);
    std::fclose(file);
}

} // namespace tb
