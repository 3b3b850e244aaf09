
BallPathList Clear
SHOOTPOS 320.0 240.0;
NUMCOLOR = 5;
BG = 16;
SCORE_OF_BALL = 10;
PERCENT_GEN = 39;
START_RATE = 0.45;


BallPathList Add;
BallPathList Select Last

BallPath Add x=72.0 y=163.0;
BallPath Add x=56.0 y=198.0;
BallPath Add x=50.0 y=234.0;
BallPath Add x=54.0 y=270.0;
BallPath Add x=67.0 y=303.0;
BallPath Add x=89.0 y=335.0;
BallPath Add x=117.0 y=362.0;
BallPath Add x=152.0 y=385.0;
BallPath Add x=190.0 y=402.0;
BallPath Add x=231.0 y=414.0;
BallPath Add x=273.0 y=419.0;
BallPath Add x=314.0 y=419.0;
BallPath Add x=353.0 y=414.0;
BallPath Add x=388.0 y=403.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.0 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;


BallPathList Add;
BallPathList Select Last

BallPath Add x=568.0 y=163.0;
BallPath Add x=584.0 y=198.0;
BallPath Add x=590.0 y=234.0;
BallPath Add x=586.0 y=270.0;
BallPath Add x=573.0 y=303.0;
BallPath Add x=551.0 y=335.0;
BallPath Add x=523.0 y=362.0;
BallPath Add x=488.0 y=385.0;
BallPath Add x=450.0 y=402.0;
BallPath Add x=409.0 y=414.0;
BallPath Add x=367.0 y=419.0;
BallPath Add x=326.0 y=419.0;
BallPath Add x=287.0 y=414.0;
BallPath Add x=252.0 y=403.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.0 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;

BallPos Add x=320.0 y=240.0;
PATH_SPEED_MAX = 57.0;
PATH_ACCELERATE = 51.0;
