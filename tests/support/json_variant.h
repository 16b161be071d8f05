#pragma once

#include <string>

#include <gtest/gtest.h>

#include "base/variant/variant.h"

namespace tarvix_test {

// A Variant written as JSON in a test; a typo in the text fails the test that wrote it.
inline base::variant::Variant Json(const std::string& text) {
  bool ok = false;
  base::variant::Variant value = base::variant::Variant::FromJson(text, &ok);
  EXPECT_TRUE(ok) << text;
  return value;
}

}  // namespace tarvix_test
