// The one symbol every build of the game library carries, so it is never empty.
namespace berrytrek {
const char* versionString() {
    return "0.1.0";
}
}  // namespace berrytrek
