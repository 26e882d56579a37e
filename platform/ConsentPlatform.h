// Google's user-consent platform as the game uses it: the consent update, the
// consent form, and whether ads may be requested. Callbacks arrive on the
// SDK's own thread.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform::ump {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };
const char* ConsentStatusName(ConsentStatus s);

enum class DebugGeography { Disabled, EEA, NotEEA };
struct ConsentDebugSettings {
    DebugGeography Geography = DebugGeography::Disabled;
    std::vector<std::string> TestDeviceHashedIds;
};
struct ConsentRequestParameters {
    bool TagForUnderAgeOfConsent = false;
    ConsentDebugSettings DebugSettings;
};

struct FormError {
    int ErrorCode = 0;
    std::string Message;
};

// Null error: success.
using ConsentCallback = std::function<void(const FormError* error)>;

class ConsentPlatform {
public:
    virtual ~ConsentPlatform() = default;
    virtual void Update(const ConsentRequestParameters& request, ConsentCallback done) = 0;
    virtual bool CanRequestAds() const = 0;
    virtual ConsentStatus GetConsentStatus() const = 0;
    virtual bool IsConsentFormAvailable() const = 0;
    virtual void LoadAndShowConsentFormIfRequired(ConsentCallback done) = 0;
    virtual void LoadForm(ConsentCallback done) = 0;
    // Shows the loaded form; `done` runs when the player has answered.
    virtual void ShowForm(ConsentCallback done) = 0;
};

}  // namespace platform::ump
