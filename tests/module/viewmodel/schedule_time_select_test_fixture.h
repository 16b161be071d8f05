// The start and duration pickers with a pinned clock and a recording view.
#pragma once

#include <cstdint>

#include <gtest/gtest.h>

#include "schedule_meeting/viewmodel/schedule_time_select_view_model.h"
#include "schedule_meeting/viewmodel/schedule_time_select_view_model_ids.h"
#include "schedule_view_model_test_fixture.h"

namespace schedule_meeting::schedule_vm_test {

// SetUp pins the clock at 10:17 in Shanghai, given in milliseconds, before attaching the picker.
// TearDown works in reverse, detaching first and unpinning last.
class ScheduleTimeSelectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    util::time::PinClock(At("Asia/Shanghai", 2026, 2, 3, 10, 17) * 1000);
    picker_.AttachView(&view_);
  }
  void TearDown() override {
    picker_.DetachView(&view_);
    util::time::UnpinClock();
  }
  int64_t BeginProp() { return view_.last[schedule_time_select_vm::kPropBeginTime].GetInt64(); }
  int64_t DurationProp() { return view_.last[schedule_time_select_vm::kPropDuration].GetInt64(); }

  // Declared before picker_, so it is constructed before the picker and destroyed after it.
  tarvix_test::RecordingHost host_;
  ScheduleTimeSelectViewModel picker_;
  PropertyRecorder view_;
};

}  // namespace schedule_meeting::schedule_vm_test
