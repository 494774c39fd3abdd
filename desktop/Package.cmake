# `make package`: one Debian package, tavrolin_<version>_<arch>.deb, made by
# CPack from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tavrolin)
set(CPACK_PACKAGE_VENDOR "The Tavrolin developers")
set(CPACK_PACKAGE_CONTACT ${TAVROLIN_PACKAGE_MAINTAINER})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "sliding-block puzzle for the desktop")
# Lines of at most 79 characters, as the package's control file wants them.
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "Nine olive blocks share a board of four by five cells: one large square,"
    "two small squares, four wide and two tall blocks, with two cells left free."
    "Drag a block with the mouse and let go: it snaps to the nearest cells and"
    "stays there if they are free, or goes back where it came from."
    ""
    "The goal is to bring the large block to all four corners of the board. A"
    "marker by each corner lights up once the large block has rested there. A"
    "counter shows the moves, and double-clicking it starts afresh.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${PROJECT_HOMEPAGE_URL})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The same commit makes the same package, byte for byte. CPack stamps every
# member with SOURCE_DATE_EPOCH and makes them root's; this sets it when the
# builder has not (from the last commit), and gives the staged files their
# modes whatever the builder's umask.
set(CPACK_TAVROLIN_SOURCE_DIR ${CMAKE_SOURCE_DIR})
set(CPACK_TAVROLIN_CHANGELOG ${CMAKE_CURRENT_LIST_DIR}/changelog.in)
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/PackageDate.cmake)
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_CURRENT_LIST_DIR}/PackageModes.cmake)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The libraries come from dpkg-shlibdeps; the rest is what the game loads at
# run time: Qt's platform plugins, and the scalable face it always has.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-dejavu-core")
# The bitmap face the window was laid out in, at 1x, and the condensed face
# that fits it best on scaled screens; without them the game draws in a
# scalable face fitted to the fields.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, fonts-wine, fonts-dejavu-extra")

include(CPack)
