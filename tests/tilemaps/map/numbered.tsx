<?xml version="1.0" encoding="UTF-8"?>
<tileset name="numbered" tilewidth="16" tileheight="16" spacing="2" margin="1" tilecount="8" columns="4">
 <image source="numbered.png" width="72" height="36"/>
 <tile id="0"><properties><property name="name" value="five"/></properties></tile>
 <tile id="7"><properties><property name="name" value="twelve"/><property name="solid" value="true"/></properties></tile>
</tileset>
