#pragma once

#include "tablet/System.h"

#include <glibmm/ustring.h>

// The tablet's system data service: the fixed paths, the running package and the built-in
// sounds. Everything comes from the folder layout of TabletFolders; while none is set, every
// path is empty.
class CSystemData {
public:
    static CSystemData* Instance();

    // Paths
    Glib::ustring GetBasePath() const;
    Glib::ustring GetCartPath() const;
    Glib::ustring GetCurrentTitlePath() const;
    Glib::ustring GetDownloadsPath() const;
    // A player's folder for a package, made when missing (the tablet keeps one for every
    // player and title). Ends in "/".
    Glib::ustring GetLocalDataPath(Kro::tPlayerID player, const Glib::ustring& packageId) const;

    // Package
    Glib::ustring GetCurrentGamePackageID() const;

    // Built-in sounds: the full path of the clip with that file name (extension included), or
    // the empty text when the tablet has no such clip.
    Glib::ustring FindAudio(const Glib::ustring& name) const;
};
