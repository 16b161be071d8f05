/*
 * Converts the share model's records to and from Variant maps and routes its asynchronous call
 * slot. A QR-code query's params become a QRCodeInfo handed to the subclass's
 * InvokeQueryQrcodeContentUrl, and the future it returns is wrapped as a pointer Variant. Any
 * other id gets a future that is already ready and holds null, and the synchronous slot refuses
 * every id.
 */
#include "schedule_meeting/biz_model/schedule_share_typed_biz_model.h"

#include <memory>

namespace TypedBizModel::ScheduleShare {

using base::variant::Variant;

QRCodeInfo QRCodeInfo::FromVariant(const Variant& params) {
  QRCodeInfo info;
  info.url = params.Get("url").GetString();
  return info;
}

Variant QRCodeInfo::ToVariant() const { return Variant::Map{{"url", url}}; }

Variant QrcodeContentUrlResult::ToVariant() const {
  return Variant::Map{{"code", code}, {"image_path", image_path}};
}

ModelImpl::ModelImpl() = default;
ModelImpl::~ModelImpl() = default;

bool ModelImpl::Call(int /*call_id*/, const Variant& /*input*/, Variant* /*output*/) { return false; }

Variant ModelImpl::AsyncTypedCall(int method_id, const Variant& params) {
  if (method_id == kMethodQueryQrcodeContentUrl) {
    return Variant::FromPointer(std::make_shared<QrcodeContentUrlFuture>(
        InvokeQueryQrcodeContentUrl(QRCodeInfo::FromVariant(params))));
  }
  return Variant::FromPointer(std::make_shared<UnknownMethodFuture>(UnknownMethodFuture::MakeReady(Variant())));
}

}  // namespace TypedBizModel::ScheduleShare
