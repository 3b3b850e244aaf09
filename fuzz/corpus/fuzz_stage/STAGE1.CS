
BallPathList Clear
SHOOTPOS 320.0 258.0;
NUMCOLOR = 4;
BG = 0;
SCORE_OF_BALL = 10;
PERCENT_GEN = 50;
START_RATE = 0.5;


BallPathList Add;
BallPathList Select Last

BallPath Add x=55.0 y=325.0;
BallPath Add x=42.0 y=257.0;
BallPath Add x=64.0 y=191.0;
BallPath Add x=116.0 y=135.0;
BallPath Add x=191.0 y=96.0;
BallPath Add x=280.0 y=77.0;
BallPath Add x=371.0 y=81.0;
BallPath Add x=453.0 y=107.0;
BallPath Add x=516.0 y=150.0;
BallPath Add x=553.0 y=205.0;
BallPath Add x=561.0 y=265.0;
BallPath Add x=538.0 y=323.0;
BallPath Add x=490.0 y=370.0;
BallPath Add x=423.0 y=403.0;
BallPath Add x=345.0 y=416.0;
BallPath Add x=268.0 y=410.0;
BallPath Add x=199.0 y=386.0;
BallPath Add x=148.0 y=346.0;
BallPath Add x=120.0 y=298.0;
BallPath Add x=117.0 y=246.0;
BallPath Add x=139.0 y=197.0;
BallPath Add x=182.0 y=158.0;
BallPath Add x=241.0 y=132.0;
BallPath Add x=306.0 y=123.0;
BallPath Add x=370.0 y=130.0;
BallPath Add x=426.0 y=153.0;
BallPath Add x=466.0 y=187.0;
BallPath Add x=486.0 y=229.0;
BallPath Add x=485.0 y=273.0;
BallPath Add x=464.0 y=313.0;
BallPath Add x=427.0 y=344.0;
BallPath Add x=378.0 y=364.0;
BallPath Add x=325.0 y=370.0;
BallPath ADDLAYER DISTANCE=0.0 LAYER=2;
BallPath ADDLAYER DISTANCE=1000000.0 LAYER=2;
BallPath ADDENABLE DISTANCE=0.0 ENABLE=1;
BallPath ADDENABLE DISTANCE=100000.0 ENABLE=1;

BallPos Add x=320.0 y=258.0;
PATH_SPEED_MAX = 40.0;
PATH_ACCELERATE = 40.0;
