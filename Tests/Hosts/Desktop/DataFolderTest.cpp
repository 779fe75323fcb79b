/*
 * Checks where the desktop program keeps its data, following the XDG variables and HOME, and that
 * a folder is held by one object at a time.
 */
#include "Hosts/Desktop/DataFolder.h"

#include "Support/Folders.h"

#include <gtest/gtest.h>

namespace desktop {
namespace {

TEST(DesktopDataFolder, LiesInTheXdgDataFolderOrElseBelowHome) {
    const support::TemporaryFolder home;
    setenv("HOME", home.path().c_str(), 1);
    setenv("XDG_DATA_HOME", (home.path() / "data").c_str(), 1);
    EXPECT_EQ(DataFolder("").path(), home.path() / "data/fennik");

    // A relative path is ignored, as the XDG rules demand, and the folder below HOME is created.
    setenv("XDG_DATA_HOME", "relative", 1);
    EXPECT_EQ(DataFolder("").path(), home.path() / ".local/share/fennik");
    EXPECT_TRUE(is_directory(home.path() / ".local/share/fennik"));
}

TEST(DesktopDataFolder, HasOneHolderAtATime) {
    const support::TemporaryFolder folder;
    {
        const DataFolder first(folder.path());
        EXPECT_THROW(DataFolder{folder.path()}, std::runtime_error);
    }
    // The first holder's destructor has released the folder.
    EXPECT_NO_THROW(DataFolder{folder.path()});
}

} // namespace
} // namespace desktop
