#pragma once
// Models keep UTF-8 strings and std::filesystem paths; the toolkit sees
// wxString only for display and in its dialogs. File names go through the
// file-name conversion, so names that are not valid UTF-8 still open.

#include <filesystem>
#include <string>

#include <wx/string.h>

inline wxString ToWx(const std::string& utf8) { return wxString::FromUTF8(utf8); }
inline std::string FromWx(const wxString& text) { return std::string(text.utf8_str()); }
inline wxString PathToWx(const std::filesystem::path& path) { return wxString(path.c_str(), *wxConvFileName); }
inline std::filesystem::path PathFromWx(const wxString& text) {
    const wxCharBuffer bytes = text.fn_str();
    return bytes.data() != nullptr ? std::filesystem::path(bytes.data()) : std::filesystem::path();
}
