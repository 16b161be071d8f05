/*
 * Defines the out-of-line virtual destructor of the extension interface.
 */
#include "framework/extension/extension_interface.h"

namespace framework::extension {

IExtensionInterface::~IExtensionInterface() = default;

}  // namespace framework::extension
