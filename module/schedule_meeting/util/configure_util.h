#pragma once

#include <string>

#include "base/variant/variant.h"

// Host configuration values by key, through the host's configuration model.
namespace schedule_meeting::configure {

// The stored value of key, or def_value when the key is unset or the model is missing.
base::variant::Variant ReadConfigureValue(const std::string& key, const base::variant::Variant& def_value);
// False (logged) when the model is missing or refuses the value.
bool WriteConfigureValue(const std::string& key, const base::variant::Variant& value);

}  // namespace schedule_meeting::configure
