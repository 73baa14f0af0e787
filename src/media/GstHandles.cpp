/*
 * Starts GStreamer once per process under call_once and keeps the failure text in a static, so
 * every later call returns the same reason without trying again.
 */
#include "GstHandles.h"

#include <mutex>

namespace veltrona::media {

Done EnsureGstreamer() {
    static std::once_flag once;
    static std::string failure;
    std::call_once(once, [] {
        GError* error = nullptr;
        if (!gst_init_check(nullptr, nullptr, &error)) {
            const GErrorPtr owned(error);
            failure = "GStreamer could not start";
            if (owned)
                failure += std::string(": ") + owned->message;
        }
    });
    if (!failure.empty())
        return Failure::Error(failure);
    return {};
}

} // namespace veltrona::media
