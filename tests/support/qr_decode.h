#pragma once

#include <string>

namespace tarvix_test {

// The text an outside reader (zbarimg) finds in the QR-code image at `path`; empty when it finds
// none, "<zbarimg did not finish>" when it hangs.
std::string DecodeQrWithZbar(const std::string& path);

}  // namespace tarvix_test
