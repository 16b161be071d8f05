/*
 * Defines the IView interface's defaulted virtual destructor out of line.
 */
#include "framework/viewmodel/view.h"

namespace framework {

IView::~IView() = default;

}  // namespace framework
