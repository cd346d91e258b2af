# The Debian package: cpack -G DEB in the build folder writes tarvil_<version>_<arch>.deb.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvil)
set(CPACK_PACKAGE_VERSION 11.1.1.0)
set(CPACK_PACKAGE_VENDOR "Тарвіль")
# The same support address the about box shows (a cache entry: set it when building for release).
set(TARVIL_SUPPORT_MAIL "support@tarvil.example" CACHE STRING "Technical-support mail address")
set(CPACK_PACKAGE_CONTACT "Tarvil developers <${TARVIL_SUPPORT_MAIL}>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "fills in and prints supplements to school-leaving certificates")
set(CPACK_PACKAGE_DESCRIPTION
"Tarvil (Тарвіль) fills in and prints the supplements (ДОДАТОК) to the
Ukrainian grade 9 and grade 11 school-leaving certificates onto pre-printed
blanks. It imports the assessment sheet (xls, xlsx or ods) made from the
template it provides, shows a true-to-scale preview with the blank imitated
in grey, writes marks and months in words with the graduate's gender endings,
and prints one side of the supplement per print command. Every printed
element can be moved in millimetres, fonts chosen and the printer's offset
corrected.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
# The shared libraries the executable links come from dpkg-shlibdeps; what Qt
# loads at run time as plug-ins it cannot see, so those are named here: the
# X11/Wayland platform plug-ins, the SVG icon engine, and the fonts whose
# metrics the printed positions are measured with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, libqt6svg6, fonts-liberation2")
# Qt's own Ukrainian texts (standard buttons, file dialogs); opening the
# template and web pages through the desktop.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "libreoffice-calc | gnumeric")

include(CPack)
