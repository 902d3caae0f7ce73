D:
cd DOS
M:
command /C KESTRUN.BAT
