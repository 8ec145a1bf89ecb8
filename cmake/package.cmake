# The Debian package, made with `cpack -G DEB` in the build tree. Besides the
# program it carries what Debian's tools expect of every package: the man
# page and the changelog compressed, and a machine-readable copyright file.
# Its bytes depend on nothing but the sources and SOURCE_DATE_EPOCH.

# The licence is kept once, in LICENSE; the copyright file quotes it in the
# machine-readable form: the notice goes into the Copyright field, and the
# permission text follows the License field, indented, with " ." for a blank
# line.
file(READ ${PROJECT_SOURCE_DIR}/LICENSE license)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
if(NOT license MATCHES "Copyright \\(c\\) ([^\n]+)\n\n(.+[^\n])\n*$")
    message(FATAL_ERROR "LICENSE has no copyright notice followed by the licence's text")
endif()
set(copyrightNotice "${CMAKE_MATCH_1}")
string(REPLACE "\n\n" "\n.\n" licenseText "${CMAKE_MATCH_2}")
string(REPLACE "\n" "\n " licenseText " ${licenseText}")
set(packageDir ${CMAKE_CURRENT_BINARY_DIR}/package)
configure_file(packaging/copyright.in ${packageDir}/copyright @ONLY)

# The copyright file and the changelog are for the package only, not for a
# plain install.
install(FILES ${packageDir}/copyright ${PROJECT_SOURCE_DIR}/doc/changelog
    DESTINATION ${CMAKE_INSTALL_DOCDIR} COMPONENT package-only EXCLUDE_FROM_ALL)

set(CPACK_PACKAGE_CONTACT "login-match maintainers <maintainers@login-match.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
string(JOIN "\n" CPACK_PACKAGE_DESCRIPTION
    "login-match compares one login request with a fixed table of three"
    "database user records and prints, for every record, the record, the"
    "request and a comparison score, with every password masked. The base"
    "password comes from the environment variable LOGIN_MATCH_BASE_PASSWORD.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
# Every install rule reaches the package, whatever its component.
get_cmake_property(CPACK_COMPONENTS_ALL COMPONENTS)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The Depends field comes from dpkg-shlibdeps, which CPack runs on the files
# that file(1) finds to be ELF. Without either, CPack would make a package
# that declares no dependencies at all; cpack-checks.cmake stops it.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/packaging/cpack-checks.cmake)
# Directories and archive members as Debian has them, whatever the umask of
# the build.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# The programs are stripped as debhelper strips them, and the man page and
# the changelog compressed, in CPack's staging tree, so only when CPack
# packages.
set(CPACK_LOGIN_MATCH_STRIP ${CMAKE_STRIP})
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/staging.cmake)
set(CPACK_POST_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/packaging/deb-member-modes.cmake)
include(CPack)
