#pragma once

// What a client file's version tag says it holds: this year's layout, last
// year's, the earliest layout the program reads, or one it does not know.
enum class FileLayout { ProgramYear, PriorYear, Earliest, Unrecognized };
