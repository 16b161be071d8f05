#pragma once

#include <cstdint>
#include <string>

#include "base/future/future_client.h"
#include "base/variant/variant.h"
#include "framework/model/model_impl.h"

// The typed call surface of the share model: its records, its method ids and the dispatch of
// its asynchronous call slot. The model is built under model_id::kScheduleShareBizModel
// (schedule_meeting_ids.h).
namespace TypedBizModel::ScheduleShare {

// Asynchronous methods (ModelImpl::AsyncTypedCall).
inline constexpr int kMethodQueryQrcodeContentUrl = 718556766;  // 0x2AD44E5E

// "code" of every answer this model gives; consumers judge an answer by "image_path" alone.
inline constexpr uint32_t kQrcodeResultCodeUnset = 4294967295u;

// The request of kMethodQueryQrcodeContentUrl: {"url": string}, the text to encode.
struct QRCodeInfo {
  std::string url;

  static QRCodeInfo FromVariant(const base::variant::Variant& params);
  base::variant::Variant ToVariant() const;
};

// The answer: {"code": uint32, "image_path": string}; a non-empty path names a PNG file.
struct QrcodeContentUrlResult {
  uint32_t code = kQrcodeResultCodeUnset;
  std::string image_path;

  base::variant::Variant ToVariant() const;
};

using QrcodeContentUrlFuture = base::future::FutureClient<QrcodeContentUrlResult>;
// What the asynchronous slot answers for a method it does not know: a null Variant, ready.
using UnknownMethodFuture = base::future::FutureClient<base::variant::Variant>;

class ModelImpl : public framework::ModelImpl {
 public:
  ModelImpl();
  ~ModelImpl() override;

  // The synchronous slot has no methods: false for every id.
  bool Call(int call_id, const base::variant::Variant& input, base::variant::Variant* output) override;

  // The asynchronous slot. Answers the method's future as a pointer Variant:
  //   kMethodQueryQrcodeContentUrl (params: QRCodeInfo)  -> QrcodeContentUrlFuture
  //   any other id                                       -> UnknownMethodFuture, ready with null
  // Read it with FutureOf<T>().
  base::variant::Variant AsyncTypedCall(int method_id, const base::variant::Variant& params);

  virtual QrcodeContentUrlFuture InvokeQueryQrcodeContentUrl(const QRCodeInfo& info) = 0;
};

// The future inside an AsyncTypedCall answer; an invalid future when it holds another type.
template <typename T>
base::future::FutureClient<T> FutureOf(const base::variant::Variant& answer) {
  auto future = answer.GetPointer<base::future::FutureClient<T>>();
  return future ? *future : base::future::FutureClient<T>();
}

}  // namespace TypedBizModel::ScheduleShare
