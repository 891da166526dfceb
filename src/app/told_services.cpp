/*
 * Makes a set of services in which the told facts take the place of the machine's, and the rest
 * refer straight to the machine's own. Replacements owns the substitutes: random, clock and HTTP
 * exist only when a fact calls for them, while the device wrapper is always made and decides at
 * each question. The services handed out are references into the substitutes or the machine, so
 * both must outlive whoever uses them.
 */
#include "app/told_services.h"

#include "platform/seeded_random.h"

#include <utility>
#include <vector>

namespace starreef {

namespace {

// The machine's clock, moved so that it showed `start` when it was made; it runs on at the real pace.
class ShiftedClock : public platform::Clock {
public:
    // The difference is taken once. With the machine at 1000 and a start of 5000 the shift is
    // 4000, so when the machine reaches 1010 this clock shows 5010.
    ShiftedClock(const platform::Clock& machine, double start) : machine_(machine), shift_(start - machine.now()) {}
    double now() const override { return machine_.now() + shift_; }
    // The moment comes from the caller, so no shift is added when turning it into local parts or
    // back.
    platform::DateTime localParts(double when) const override { return machine_.localParts(when); }
    double fromLocalParts(const platform::DateTime& parts) const override { return machine_.fromLocalParts(parts); }

private:
    const platform::Clock& machine_;
    double shift_;
};

// A fact that was not told is asked of the machine each time, so a change there is still seen.
class ToldDevice : public platform::Device {
public:
    ToldDevice(platform::Device& machine, const ToldFacts& facts)
        : machine_(machine), language_(facts.language), network_(facts.network) {}
    std::string osKind() const override { return machine_.osKind(); }
    double osVersion() const override { return machine_.osVersion(); }
    std::string language() const override { return language_ ? *language_ : machine_.language(); }
    bool networkAvailable() const override { return network_ ? *network_ : machine_.networkAvailable(); }
    bool takePauseReport() override { return machine_.takePauseReport(); }

private:
    platform::Device& machine_;
    std::optional<std::string> language_;
    std::optional<bool> network_;
};

// No connection: every request fails at once, its failure delivered with the next answers.
class OfflineHttp : public platform::Http {
public:
    // The queued failure carries the number returned to the caller: the first post queues 1 and
    // returns 1.
    int post(const platform::HttpRequest&) override {
        failed_.push_back({next_, 0, ""});
        return next_++;
    }
    // Taking the list also empties it, so a failure is delivered once.
    std::vector<platform::HttpResponse> poll() override { return std::exchange(failed_, {}); }

private:
    int next_ = 1;
    std::vector<platform::HttpResponse> failed_;
};

}  // namespace

struct ToldServices::Replacements {
    Replacements(platform::Services& machine, const ToldFacts& facts) : device(machine.device, facts) {
        if (facts.seed) random.emplace(*facts.seed);
        if (facts.clockStart) clock.emplace(machine.clock, *facts.clockStart);
        // True only when the network was told to be off. An unset value does not equal false, so
        // it keeps the machine's HTTP, as "on" does.
        if (facts.network == false) http.emplace();
    }
    ToldDevice device;
    std::optional<platform::SeededRandom> random;
    std::optional<ShiftedClock> clock;
    std::optional<OfflineHttp> http;
};

// Members are initialised in the order the class declares them, so `replaced_` must stay declared
// before `services_`, which refers to what it owns.
ToldServices::ToldServices(platform::Services& m, const ToldFacts& facts)
    : replaced_(std::make_unique<Replacements>(m, facts)),
      services_{replaced_->clock ? *replaced_->clock : m.clock,
                replaced_->random ? static_cast<platform::Random&>(*replaced_->random) : m.random,
                m.storage,
                replaced_->http ? static_cast<platform::Http&>(*replaced_->http) : m.http,
                m.textInput,
                m.messageBox,
                m.browser,
                m.notifications,
                m.analytics,
                replaced_->device,
                m.audio,
                m.renderer} {}

// Defined here because deleting through the unique_ptr needs the complete Replacements, which the
// header only declares.
ToldServices::~ToldServices() = default;

}  // namespace starreef
