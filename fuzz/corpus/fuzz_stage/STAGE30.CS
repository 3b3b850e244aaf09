
BallPathList Clear
SHOOTPOS 320.0 255.0;
NUMCOLOR = 6;
BG = 29;
SCORE_OF_BALL = 10;
PERCENT_GEN = 30;
START_RATE = 0.4;


BallPathList Add;
BallPathList Select Last

BallPath Add x=90.0 y=98.0;
BallPath Add x=133.0 y=125.0;
BallPath Add x=175.0 y=121.0;
BallPath Add x=218.0 y=90.0;
BallPath Add x=261.0 y=68.0;
BallPath Add x=304.0 y=82.0;
BallPath Add x=346.0 y=114.0;
BallPath Add x=389.0 y=128.0;
BallPath Add x=432.0 y=106.0;
BallPath Add x=475.0 y=75.0;
BallPath Add x=517.0 y=71.0;
BallPath Add x=560.0 y=98.0;
BallPath Add x=604.0 y=178.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.0 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=290.0 ENABLE=0;
BallPath ADDENABLE DISTANCE=410.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=483.0 ENABLE=0;
BallPath ADDENABLE DISTANCE=603.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;


BallPathList Add;
BallPathList Select Last

BallPath Add x=550.0 y=412.0;
BallPath Add x=507.0 y=439.0;
BallPath Add x=465.0 y=435.0;
BallPath Add x=422.0 y=404.0;
BallPath Add x=379.0 y=382.0;
BallPath Add x=336.0 y=396.0;
BallPath Add x=294.0 y=428.0;
BallPath Add x=251.0 y=442.0;
BallPath Add x=208.0 y=420.0;
BallPath Add x=165.0 y=389.0;
BallPath Add x=123.0 y=385.0;
BallPath Add x=80.0 y=412.0;
BallPath Add x=36.0 y=332.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.0 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=290.0 ENABLE=0;
BallPath ADDENABLE DISTANCE=410.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=484.0 ENABLE=0;
BallPath ADDENABLE DISTANCE=604.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;

BallPos Add x=320.0 y=255.0;
BallPos Add x=180.0 y=255.0;
BallPos Add x=460.0 y=255.0;
PATH_SPEED_MAX = 70.0;
PATH_ACCELERATE = 60.0;
