/*
 * Bounds and escapes outside text for logging; the cut comes before the escaping.
 */
#include "FeatureLog.h"

namespace NS_SUNDRY {

std::string BoundedForLog(const std::string& text, size_t max) {
    if (text.size() <= max) return app_log_escape(text);
    return app_log_escape(text.substr(0, max)) + "...(" + std::to_string(text.size()) + " bytes)";
}

}  // namespace NS_SUNDRY
