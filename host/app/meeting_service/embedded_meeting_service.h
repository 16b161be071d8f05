#pragma once

#include <memory>
#include <string>

#include "meeting_service/meeting_push_channel.h"
#include "meeting_service/meeting_service.h"

namespace tarvix::meeting_service {

// Registers the application models of the meeting service with the framework
// (501 user settings, 505 meetings, 537 profile, 604 time zones), replacing any registered under
// those ids. The models keep the service alive.
void RegisterMeetingServiceModels(std::shared_ptr<MeetingService> service);
void UnregisterMeetingServiceModels();

// The service as the client runs it: opened on a data directory (or in memory), its models
// registered, and, for a data directory, listening for changes the command line makes there.
//
//   MeetingServiceOptions options;             // options.data_dir empty: in memory
//   options.data_dir = MeetingService::DefaultDataDir();
//   std::string error;
//   auto meetings = EmbeddedMeetingService::Start(options, &error);
//
// Destroying it unregisters the models and stops listening.
class EmbeddedMeetingService {
 public:
  // Null with *error when the database cannot be opened. A listener that cannot start (another
  // client on the same directory) is logged; the service runs without it.
  static std::unique_ptr<EmbeddedMeetingService> Start(const MeetingServiceOptions& options, std::string* error);
  ~EmbeddedMeetingService();
  EmbeddedMeetingService(const EmbeddedMeetingService&) = delete;
  EmbeddedMeetingService& operator=(const EmbeddedMeetingService&) = delete;

  MeetingService* service() const { return service_.get(); }
  // Null when not listening.
  MeetingPushListener* listener() const { return listener_.get(); }

 private:
  explicit EmbeddedMeetingService(std::shared_ptr<MeetingService> service);

  std::shared_ptr<MeetingService> service_;
  std::unique_ptr<MeetingPushListener> listener_;
};

}  // namespace tarvix::meeting_service
