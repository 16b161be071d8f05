/*
 * Holds the ordered list of pending after-schedule cards. Cards come either from a push call or
 * from the configuration setting, which is read once in Init and again on each change. Both paths
 * run through InvokeCallPushDialogInfo, which normalizes each card, drops the unusable ones, sorts
 * the rest, replaces the list and fires kDialogInfoChanged. A query call reads the list and a take
 * call reads and empties it; removing the setting empties it and fires the event with an empty
 * list.
 */
#include "schedule_meeting/model/after_schedule_dialog_model.h"

#include <algorithm>
#include <tuple>

#include <QUrl>

#include "base/log/log.h"
#include "sdk/common/web_util.h"

namespace schedule_meeting {
namespace {

using base::variant::Variant;
namespace key = after_schedule_dialog_key;

// "png" or "pag" for a picture URL the card can show; empty otherwise.
std::string BackgroundTypeOf(const std::string& url) {
  // The URL must pass the web check first. The suffix test then looks only at the lowercased path,
  // so ".PNG" matches and a query such as "?v=2" after ".png" does not hide the suffix.
  if (!tarvix_common::utils::web::IsUrlValid(url)) return {};
  const QString path = QUrl(QString::fromStdString(url)).path().toLower();
  if (path.endsWith(QLatin1String(".png"))) return "png";
  if (path.endsWith(QLatin1String(".pag"))) return "pag";
  return {};
}

// A picture card can show: a PNG or PAG background and, when there is one, a web page to open.
bool IsPushInfoValid(const Variant& info) {
  const std::string open_url = info.Get(key::kOpenUrl).GetString();
  // An absent open_url is accepted (no button), but a present one must be a valid URL.
  const bool open_url_usable = open_url.empty() || tarvix_common::utils::web::IsUrlValid(open_url);
  return open_url_usable && !BackgroundTypeOf(info.Get(key::kBackgroundUrl).GetString()).empty();
}

// This is the sort key, compared lexicographically with 0 for any missing member; for example,
// (1,2,0) sorts before (1,3,0), and both sort before (2,0,0).
auto OrderOf(const Variant& card) {
  return std::make_tuple(card.Get(key::kPopupType).GetInt64(0), card.Get(key::kSort).GetInt64(0),
                         card.Get(key::kPageNumber).GetInt64(0));
}

}  // namespace

AfterScheduleDialogModel::AfterScheduleDialogModel() = default;
AfterScheduleDialogModel::~AfterScheduleDialogModel() = default;

void AfterScheduleDialogModel::Init() {
  framework::ModelImpl::Init();
  tarvixsdk::ConfigureService* settings = tarvixsdk::QueryConfigureService();
  Variant value;
  // The setting may be absent at start. The delegate is added either way so that a value set later
  // is still loaded.
  if (settings->GetValue(key::kDialogInfoSetting, &value)) LoadSetting(value);
  settings->AddDelegate(key::kDialogInfoSetting, this);
}

void AfterScheduleDialogModel::UnInit() {
  // The cast picks the delegate base of this two-base class, which is the pointer the service was
  // given in Init.
  tarvixsdk::QueryConfigureService()->RemoveDelegate(static_cast<tarvixsdk::IConfigureValueDelegate*>(this));
  framework::ModelImpl::UnInit();
}

bool AfterScheduleDialogModel::Call(int call_id, const Variant& input, Variant* output) {
  switch (call_id) {
    case after_schedule_dialog_call::kValidatePushInfo:
      return InvokeCallValidatePushInfo(input, output);
    case after_schedule_dialog_call::kPushDialogInfo:
      return InvokeCallPushDialogInfo(input, output);
    case after_schedule_dialog_call::kQueryDialogInfo:
      AnswerCards(output);
      return true;
    // This answers and then clears the list, so a second take gets no cards. No event is fired for
    // the clearing.
    case after_schedule_dialog_call::kTakeDialogInfo:
      AnswerCards(output);
      cards_.clear();
      return true;
    default:
      return false;
  }
}

void AfterScheduleDialogModel::AnswerCards(Variant* output) const {
  // A null output is skipped, and the call still reports true.
  if (output) *output = Variant::Map{{key::kCards, Variant(cards_)}};
}

bool AfterScheduleDialogModel::InvokeCallValidatePushInfo(const Variant& input, Variant* output) {
  // A non-map input fails the call itself, whereas a map with bad URLs succeeds and answers false
  // in ret_param.
  if (!input.IsMap()) {
    TLOG(1) << "params is not map.";
    return false;
  }
  const bool valid = IsPushInfoValid(input);
  if (!valid) TLOG(3) << "after schedule dialog: push info rejected: " << input.ToSafeString();
  if (output) *output = Variant::Map{{key::kRetParam, valid}};
  return true;
}

Variant AfterScheduleDialogModel::NormalizeCard(const Variant& card) {
  if (!card.IsMap()) {
    TLOG(1) << "after schedule dialog: card is not map.";
    return {};
  }
  Variant normal = card;
  // A missing style defaults to picture, and the style is written back so that every kept card
  // carries dialog_style.
  const int32_t style = card.Get(key::kDialogStyle).GetInt32(kDialogStylePicture);
  normal.Set(key::kDialogStyle, style);
  if (style == kDialogStyleSimpleAlert) {
    // An alert card needs only a title or content. Its URLs are not checked, and it gets no
    // background_type or countdown fields.
    if (card.Get(key::kTitle).GetString().empty() && card.Get(key::kContent).GetString().empty()) {
      TLOG(1) << "after schedule dialog: alert card without title and content";
      return {};
    }
    return normal;
  }
  if (style != kDialogStylePicture) {
    TLOG(1) << "after schedule dialog: unknown dialog_style " << style;
    return {};
  }
  if (!IsPushInfoValid(card)) {
    TLOG(1) << "after schedule dialog: picture card without a usable background_url or open_url";
    return {};
  }
  normal.Set(key::kBackgroundType, BackgroundTypeOf(card.Get(key::kBackgroundUrl).GetString()));
  normal.Set(key::kIsCountDown, card.Get(key::kIsCountDown).GetBoolean(false));
  // A negative countdown is clamped to 0 (for example, -5 becomes 0), and a missing isCountDown
  // becomes false.
  normal.Set(key::kCountDownTime, std::max<int32_t>(0, card.Get(key::kCountDownTime).GetInt32(0)));
  return normal;
}

bool AfterScheduleDialogModel::InvokeCallPushDialogInfo(const Variant& input, Variant* output) {
  Variant::Array pushed;
  // Three input shapes are accepted: a bare array, a map with "cards", or a single card map.
  if (input.IsArray()) {
    pushed = input.AsArray();
  } else if (input.IsMap() && input.Has(key::kCards)) {
    pushed = input.Get(key::kCards).AsArray();
  } else if (input.IsMap()) {
    pushed.push_back(input);
  } else {
    TLOG(1) << "params is not map.";
    return false;
  }
  Variant::Array cards;
  for (const Variant& card : pushed) {
    Variant normal = NormalizeCard(card);
    if (!normal.IsNull()) cards.push_back(std::move(normal));
  }
  // stable_sort keeps cards with equal keys in the order they were pushed.
  std::stable_sort(cards.begin(), cards.end(),
                   [](const Variant& a, const Variant& b) { return OrderOf(a) < OrderOf(b); });
  TLOG(6) << "after schedule dialog: " << cards.size() << " of " << pushed.size() << " cards kept";
  // The push replaces the list rather than appending to it. An empty push therefore leaves no
  // pending cards and still fires the event.
  cards_ = std::move(cards);
  if (output) *output = Variant::Map{{key::kRetParam, static_cast<int32_t>(cards_.size())}};
  FireEvent(after_schedule_dialog_event::kDialogInfoChanged, Variant::Map{{key::kCards, Variant(cards_)}});
  return true;
}

void AfterScheduleDialogModel::LoadSetting(const Variant& value) {
  Variant cards = value;
  // A string is parsed as JSON, and any other value is used as it is. A failed parse returns early
  // and keeps the previous cards.
  if (value.IsString()) {
    bool ok = false;
    cards = Variant::FromJson(value.StringRef(), &ok);
    if (!ok) {
      TLOG(3) << "parse json failed: " << key::kDialogInfoSetting;
      return;
    }
  }
  // The output is null because there is no caller to answer; the event still fires.
  InvokeCallPushDialogInfo(cards, nullptr);
}

void AfterScheduleDialogModel::OnConfigureChange(int32_t /*id*/, const std::string& configure_key, const Variant& value,
                                                 int32_t state) {
  if (configure_key != key::kDialogInfoSetting) return;
  // A removed setting clears the cards, and any other state reloads them from the new value.
  if (state == tarvixsdk::kConfigureValueRemoved) {
    cards_.clear();
    FireEvent(after_schedule_dialog_event::kDialogInfoChanged, Variant::Map{{key::kCards, Variant::Array{}}});
    return;
  }
  LoadSetting(value);
}

}  // namespace schedule_meeting
