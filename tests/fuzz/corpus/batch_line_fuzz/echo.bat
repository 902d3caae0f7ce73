echo.
@ECHO ON
D:
dir /w
