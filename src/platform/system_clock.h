// The local wall clock. The headless one starts where it is told and moves only when it is advanced.
#pragma once

#include "platform/services.h"

namespace platform {

// Calendar conversions in the machine's local time zone.
DateTime localPartsOf(double when);
double momentOfLocalParts(const DateTime& parts);
// "YYYY-MM-DDTHH:MM:SS" as local time; false when the text is not of that form.
bool parseLocalTime(const std::string& text, DateTime& parts);
// Whether a moment lies in the years a clock of this game can show (those parseLocalTime takes).
bool clockCanShow(double when);

class SystemClock : public Clock {
public:
    double now() const override;
    DateTime localParts(double when) const override { return localPartsOf(when); }
    double fromLocalParts(const DateTime& parts) const override { return momentOfLocalParts(parts); }
};

class ManualClock : public Clock {
public:
    explicit ManualClock(double start) : now_(start) {}
    double now() const override { return now_; }
    DateTime localParts(double when) const override { return localPartsOf(when); }
    double fromLocalParts(const DateTime& parts) const override { return momentOfLocalParts(parts); }
    void advance(double seconds) { now_ += seconds; }
    void set(double when) { now_ = when; }

private:
    double now_;
};

}  // namespace platform
