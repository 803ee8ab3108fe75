// The one source of a precompiled-header carrier (cmake/YemTargets.cmake):
// the carrier exists to make the header that other targets reuse.
