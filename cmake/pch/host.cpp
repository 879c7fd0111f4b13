// The one source of a library that only compiles a precompiled header for the targets that reuse it.
