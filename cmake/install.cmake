# `cmake --install` gives a self-contained program folder (both programs and
# their data files) under lib/plovet, a launcher on the PATH, a desktop entry,
# an icon, the manual pages and the AppStream description, so that Plovet
# appears in the desktop's application menu and software centre. The program
# folder is not writable there, so the programs keep their settings and lists
# in the per-user configuration folder. The Debian packages (debian/) are made
# of this same installation.

include(GNUInstallDirs)
set(PLOVET_INSTALL_DIR ${CMAKE_INSTALL_LIBDIR}/plovet)

if(TARGET Plovet AND TARGET plv_scheduler)
  install(TARGETS Plovet plv_scheduler RUNTIME DESTINATION ${PLOVET_INSTALL_DIR})
  # The web view plugin lies beside the program, where it looks for it.
  if(TARGET plovet_webview)
    install(TARGETS plovet_webview LIBRARY DESTINATION ${PLOVET_INSTALL_DIR})
  endif()
  # The decoder module too; plovet-record finds it there from the bin folder.
  if(TARGET plovet_decoders)
    install(TARGETS plovet_decoders LIBRARY DESTINATION ${PLOVET_INSTALL_DIR})
  endif()
  # The sound output, loaded when listening first starts.
  install(TARGETS plovet_sound LIBRARY DESTINATION ${PLOVET_INSTALL_DIR})
  # The song tags (TagLib), loaded when the first song file is tagged.
  install(TARGETS plovet_tags LIBRARY DESTINATION ${PLOVET_INSTALL_DIR})
  install(FILES resources/Tips.ini resources/Tips.de.ini resources/Tips.fr.ini resources/Plovet.html
                resources/Plovet.de.html resources/Plovet.fr.html DESTINATION ${PLOVET_INSTALL_DIR})

  # The launcher: a link to the program in its folder (the program finds its
  # folder through the link).
  install(CODE "
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}\")
    file(MAKE_DIRECTORY \"\${dest}\")
    file(CREATE_LINK \"../${PLOVET_INSTALL_DIR}/Plovet\" \"\${dest}/plovet\" SYMBOLIC)
    message(STATUS \"Installing: \${dest}/plovet\")
  ")

  # The desktop entry names the launcher by its full path under the prefix
  # given at install time (cmake --install --prefix ...).
  install(CODE "
    set(PLOVET_LAUNCHER \"\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/plovet\")
    set(dest \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_DATADIR}/applications\")
    configure_file(\"${PROJECT_SOURCE_DIR}/resources/plovet.desktop.in\" \"\${dest}/plovet.desktop\" @ONLY)
    message(STATUS \"Installing: \${dest}/plovet.desktop\")
  ")
  install(FILES resources/icons/plovet.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  install(FILES resources/io.github.plovet.Plovet.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES docs/plovet.1 docs/plv-scheduler.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

# The console recorder needs no data files: it goes straight onto the PATH,
# with its manual page and the service examples.
if(TARGET plovet-record)
  install(TARGETS plovet-record RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES docs/plovet-record.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  install(FILES docs/Dockerfile
                docs/systemd/plovet-record.service
                docs/systemd/plovet-record@.service
                docs/systemd/plovet-record-show.service
                docs/systemd/plovet-record-show.timer
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/plovet)
endif()
