#pragma once
// Writing an output file of the report printer: whole or not at all, and a
// failure ends the run with the output's exit code.
#include <filesystem>
#include <string>

namespace tarn::rep {

[[noreturn]] void CannotWrite(const std::filesystem::path& file, const std::string& why);

// Writes the bytes under the file's name in one step: a failure leaves any
// earlier file as it was.
void WriteWhole(const std::filesystem::path& file, const std::string& bytes);

}  // namespace tarn::rep
