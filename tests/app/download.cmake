# The download run driven through the window, against the local stand-in of the notes service.
tarnwick_add_test(app_download SOURCES app/download_tst_Download.cpp
  LIBS tarnwick_gui tarnwick_test_support TIMEOUT 300)

# The run's report through the window: its CSV byte for byte, the summary's line, the log's lines.
tarnwick_add_test(app_download_relatorio SOURCES app/download_tst_Relatorio.cpp
  LIBS tarnwick_gui tarnwick_test_support TIMEOUT 300)
