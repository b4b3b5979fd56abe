program Blinky;
{ Runs a light pattern over the LEDs of port B and counts the ticks of timer 1. }

define
  ProcClock = 16000000;
  Uart0     = 9600;

uses Leds;

{$I Defs.inc}

const
  Pattern : array[0..3] of Byte = ($01, $03, $07, $0F);
  Greeting = 'Blinky';

type
  TMode = (mOff, mSlow = 2, mFast);
  TModes = BitSet8 of TMode;
  TSample = record
    Value : Word;
    Mode  : TMode;
    Name  : string[8];
  end;

var
  Ticks   : Word;
  Step    : Byte;
  Mode    : TMode;
  Modes   : TModes;
  History : array[0..7] of TSample;
  Current : ^TSample;
{$EEPROM}
  Boots   : Word;
{$DATA}

interrupt TIMER1COMPA;
begin
  Inc(Ticks);
end;

function NextStep(s: Byte): Byte;
begin
  if s >= MaxStep then
    NextStep := 0
  else
    NextStep := s + 1;
end;

procedure Show(s: Byte);
var
  i: Byte;
begin
  for i := 0 to s do
    LedsOn(Pattern[i]);
end;

begin
  Boots := Boots + 1;
  Step := 0;
  Mode := mSlow;
  Modes := TModes(0);
  History[0].Value := Ticks;
  Current := @History;
  EnableInts;
  repeat
    Show(Step);
    Step := NextStep(Step);
    {$IFDEF DEBUG}
    WriteLn(Greeting);
    {$ENDIF}
    mDelay(DelayMs);
  until Mode = mOff;
end.
