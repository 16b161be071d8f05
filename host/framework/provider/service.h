#pragma once

#include "base/host_api.h"

namespace framework {

// A service a module's service provider hands out by id.
class HOST_API IService {
 public:
  virtual ~IService();
  virtual void Init();
  virtual void UnInit();
};

}  // namespace framework
