// The application's about texts: the four texts of the host's about box and
// the constants that the data provider's version slots also give.
#pragma once

// Constant texts of the application.
const char* GetVersionLabel();
const char* GetBuildDate();
const char* GetBuildNumber();
const char* GetRightsText();
// "readonly"; nothing asks for it.
const char* GetAccessModeText();

// Title, version line, build date and rights line. The title and the build
// word come from the host's dictionary "j_d" ("j_About_cold_rolled",
// "j_Build"; the key itself when the host has no translation). Each buffer
// given with a size above 0 receives at most size - 1 characters and a zero
// at size - 1; a null buffer or a size of 0 is left alone. Always 1.
int GetDeveloperAboutInfo(char* title, int title_size, char* version, int version_size, char* date, int date_size,
                          char* rights, int rights_size);
