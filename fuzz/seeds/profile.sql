CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;
INSERT INTO prefs VALUES('score','int',120),('selectedLevel','int',3),('musicValue','float',1.0),
  ('soundValue','float',0.0),('NextDay','text','2026-01-02 03:04:05'),('gun1','int',1),
  ('bad','int',2.5),('huge','int',99999999999),('odd','blob',x'00ff'),('txt','text',7);
