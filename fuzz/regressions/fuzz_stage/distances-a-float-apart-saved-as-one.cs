
BallPathList Clear
SHOOTPOS 320.0 256.0;
NUMCOLOR = 6;
BG = 19;
SCORE_OF_BALL = 10;
PERCENT_GEN = 37;
START_RATE = 0.45;


BallPathList Add;
BallPathList Select Last

BallPath Add x=550.0 y=150.0;
BallPath Add x=472.0 y=66.0;
BallPath Add x=393.0 y=150.0;
BallPath Add x=315.0 y=66.0;
BallPath Add x=237.0 y=150.0;
BallPath Add x=158.0 y=66.0;
BallPath Add x=80.0 y=150.0;
BallPath Add x=34.0 y=200.0;
BallPath Add x=34.0 y=310.0;
BallPath Add x=80.0 y=452.0;
BallPath Add x=163.0 y=362.0;
BallPath Add x=247.0 y=452.0;
BallPath Add x=330.0 y=362.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.2 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=622.0 ENABLE=0;
BallPath ADDENABLE DISTANCE=742.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;

BallPos Add x=320.0 y=256.0;
PATH_SPEED_MAX = 60.0;
PATH_ACCELERATE = 53.0;
