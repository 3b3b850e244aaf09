// The processor's highest clock rate as the kernel reports it (first-run choice of the visual effects).
#pragma once

namespace tb {

// The processor's maximum clock rate in MHz, or 0 when nothing readable gives it. Takes the largest
// cpufreq maximum ("cpuinfo_max_freq", kHz) among the processors of
// "/sys/devices/system/cpu"; without one, the largest "cpu MHz" line of "/proc/cpuinfo". root is
// put before both paths, so tests can hand in a folder laid out like the system's.
int ReadProcessorMaxMHz(const char* root = "");

} // namespace tb
