/*
 * Opens the meeting service, registers its four application models with the module framework and,
 * for a service that is not in memory, starts a push listener on it. Start is the only way to
 * build the object. The destructor undoes this work: it drops the listener first, then unregisters
 * the models.
 */
#include "meeting_service/embedded_meeting_service.h"

#include "base/log/log.h"
#include "framework/module/module_service.h"
#include "meeting_service/meeting_model.h"
#include "meeting_service/meeting_model_ids.h"
#include "meeting_service/profile_model.h"
#include "meeting_service/time_zone_model.h"
#include "meeting_service/user_settings_model.h"

namespace tarvix::meeting_service {

void RegisterMeetingServiceModels(std::shared_ptr<MeetingService> service) {
  framework::module::RegisterAppModuleModel(kUserSettingsModelId, std::make_shared<UserSettingsModel>());
  framework::module::RegisterAppModuleModel(kMeetingModelId, std::make_shared<MeetingModel>(service));
  framework::module::RegisterAppModuleModel(kProfileModelId, std::make_shared<ProfileModel>(service));
  framework::module::RegisterAppModuleModel(kTimeZoneModelId, std::make_shared<TimeZoneModel>());
}

void UnregisterMeetingServiceModels() {
  // This id list must match the four ids that RegisterMeetingServiceModels uses. An id left out
  // would stay registered, and its model could keep holding the service.
  for (int id : {kUserSettingsModelId, kMeetingModelId, kProfileModelId, kTimeZoneModelId}) {
    framework::module::UnregisterAppModuleModel(id);
  }
}

EmbeddedMeetingService::EmbeddedMeetingService(std::shared_ptr<MeetingService> service)
    : service_(std::move(service)) {}

EmbeddedMeetingService::~EmbeddedMeetingService() {
  // The listener was built on service.get(), so it is destroyed while service_ still owns the
  // service.
  listener_.reset();
  UnregisterMeetingServiceModels();
}

std::unique_ptr<EmbeddedMeetingService> EmbeddedMeetingService::Start(const MeetingServiceOptions& options,
                                                                      std::string* error) {
  std::shared_ptr<MeetingService> service = MeetingService::Open(options, error);
  if (!service) return nullptr;
  std::unique_ptr<EmbeddedMeetingService> embedded(new EmbeddedMeetingService(service));
  RegisterMeetingServiceModels(service);
  // An in-memory service has no data directory for the command line to change, so no listener is
  // started for it.
  if (!service->in_memory()) {
    auto listener = std::make_unique<MeetingPushListener>(service.get());
    std::string listen_error;
    if (listener->Start(&listen_error)) {
      embedded->listener_ = std::move(listener);
    } else {
      TLOG(3) << "meetings: changes from the command line will not show: " << listen_error;
    }
  }
  return embedded;
}

}  // namespace tarvix::meeting_service
