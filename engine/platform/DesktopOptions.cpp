/*
 * Fills a DesktopOptions from the command line by registering one table entry per option. The
 * lambdas and text targets refer straight to the options object, so it must outlive the
 * CommandLine that reads into it.
 */
#include "engine/platform/DesktopOptions.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/platform/CommandLine.h"

namespace engine {

void addDesktopOptions(CommandLine& line, DesktopOptions& o) {
    line.option("--screenshot", "PATH", "run in fixed frames, write the frame as PNG and exit",
                o.screenshotPath);
    line.option("--after", "SECONDS", "game time before the screenshot (default 1)",
                [&o](const std::string& v) {
                    char* end = nullptr;
                    o.screenshotAfter = std::strtod(v.c_str(), &end);
                    // The whole text must be a number: "1.5s" stops at the s and an empty value
                    // consumes nothing, so both are refused. strtod also accepts "inf" and "nan",
                    // hence the finiteness test.
                    return end != v.c_str() && *end == '\0' && std::isfinite(o.screenshotAfter) &&
                           o.screenshotAfter >= 0;
                });
    line.option("--size", "WxH", "window size (default 9:16 fitted to the screen)",
                [&o](const std::string& v) {
                    char tail = 0;
                    // The trailing %c catches leftovers: "720x1280" converts two fields and
                    // passes, "720x1280p" converts three and is refused.
                    return std::sscanf(v.c_str(), "%dx%d%c", &o.width, &o.height, &tail) == 2 &&
                           o.width > 0 && o.height > 0;
                });
    line.option("--assets", "DIR", "read the assets from DIR", o.assetRoot);
    line.flag("--stats", "log frame statistics (game CPU, draw calls) once a second",
              [&o] { o.showStats = true; });
}

}  // namespace engine
