#pragma once

#include <memory>
#include <vector>

#include "base/variant/variant.h"
#include "framework/model/model_impl.h"
#include "meeting_service/meeting_service.h"

namespace tarvix::meeting_service {

// Application model 505: the module's way to the meetings. Calls and events are listed in
// meeting_model_ids.h. Completion events and pushes are fired on the next turn of the UI thread,
// completion first; a change another process made reaches subscribers as a push.
class MeetingModel : public framework::ModelImpl, public MeetingServiceObserver {
 public:
  explicit MeetingModel(std::shared_ptr<MeetingService> service);
  ~MeetingModel() override;

  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;
  void OnMeetingChanged(const MeetingChange& change) override;

 private:
  bool Schedule(const base::variant::Variant& input, base::variant::Variant* output);
  bool Modify(const base::variant::Variant& input, base::variant::Variant* output);
  bool Cancel(const base::variant::Variant& input, base::variant::Variant* output);
  bool QueryById(const base::variant::Variant& input, base::variant::Variant* output);
  bool QueryListByTime(const base::variant::Variant& input, base::variant::Variant* output);
  bool GetIcsFilePath(const base::variant::Variant& input, base::variant::Variant* output);
  bool GetShareContent(const base::variant::Variant& input, base::variant::Variant* output);
  bool SetNextMeetingPrivate(const base::variant::Variant& input, base::variant::Variant* output);

  // The push a change makes; null when there is none.
  base::variant::Variant PushFor(const MeetingChange& change, int* event_id) const;
  // Posts the push of a change, if it makes one.
  void Announce(const MeetingChange& change);
  // Fires on the next turn; nothing happens once this model is gone.
  void Post(int event_id, base::variant::Variant data);
  // Pushes of changes made by this model's own calls wait until the call's completion is posted.
  void BeginCall();
  void EndCall();

  std::shared_ptr<MeetingService> service_;
  bool in_call_ = false;
  std::vector<MeetingChange> deferred_;
};

}  // namespace tarvix::meeting_service
