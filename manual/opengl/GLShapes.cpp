/*
 * Reports a failed native under its site's source path, line and name, and returns false for the
 * native to pass on.
 */
#include "opengl/GLShapes.h"

#include "BindingReport.h"

namespace jsb::gl {

bool fail(JSContext* cx, const WrapperSite& site, const char* message) {
    jsbReportError(cx, site.unit, site.line, site.name, "%s", message);
    return false;
}

bool Named::fail(JSContext* cx, const WrapperSite& site, const char* message) {
    jsbReportError(cx, site.unit, site.line, site.name, "%s: %s", site.name, message);
    return false;
}

} // namespace jsb::gl
