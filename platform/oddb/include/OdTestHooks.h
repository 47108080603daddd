// Hooks that let tests make the library's file writing fail the way a full
// disk would, to check that a failed save leaves the old file whole.
#pragma once

// From the next file the library writes on, a write that would take the
// file past this many bytes fails as on a full disk (-1: never).
void odTestFailFileWritesAfter(long long bytes);
