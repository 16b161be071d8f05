#pragma once

// Everything the module or the client uses from the host library carries HOST_API.
#define HOST_API __attribute__((visibility("default")))
