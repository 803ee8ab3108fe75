#pragma once
// File-name patterns as the thumbnail list's name filter reads them: "*"
// matches any run of characters, "?" any one character, letters match
// either case, and a pattern ending in ".*" also matches names that have no
// dot, so "*.*" matches every name.

// True when name matches pattern. A null name or pattern matches nothing;
// an empty pattern matches nothing either.
bool MatchesWildcard(const char* name, const char* pattern);
