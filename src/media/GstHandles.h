// Owning handles for the GStreamer objects of the media library, and its one-time start.
#pragma once

#include "outcome/Outcome.h"

#include <gst/gst.h>

#include <memory>
#include <string>

namespace veltrona::media {

struct GstObjectUnref {
    void operator()(gpointer object) const {
        if (object)
            gst_object_unref(object);
    }
};
template <typename T> using GstPtr = std::unique_ptr<T, GstObjectUnref>;

struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using GErrorPtr = std::unique_ptr<GError, GErrorFree>;

struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};
using GCharPtr = std::unique_ptr<gchar, GFree>;

// Starts GStreamer once per process; fails with the reason when it could not start.
Done EnsureGstreamer();

} // namespace veltrona::media
